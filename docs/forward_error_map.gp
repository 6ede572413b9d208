# The forward error map of docs/accuracy.md. Run by forward_error_map.sh,
# which passes the data file as `data` and the picture as `out`.
set terminal pngcairo size 1000,800 font "Sans,11"
set output out
set title "utmgeo3d, geographic to UTM: error against the exact transverse Mercator\n(distance on the ground in mm, WGS 84; the same at the same offset west of the meridian)"
set xlabel "longitude offset from the central meridian (degrees)"
set ylabel "latitude (degrees)"
set cblabel "error on the ground (mm, logarithmic)"
set xrange [0:9]
set yrange [-80:84]
set xtics 1
set ytics 10
set mxtics 2
set logscale cb
set cbrange [0.01:1000]
set format cb "%g"
set palette defined (0 "#0d0887", 1 "#6a00a8", 2 "#b12a90", 3 "#e16462", 4 "#fca636", 5 "#f0f921")
set pm3d map corners2color c1
set view map

# Contour lines at whole decades, traced into a table first so that they can
# be drawn over the coloured map with labels.
set contour base
set cntrparam levels discrete 0.1, 1, 10, 100, 1000
unset surface
set table $contours
splot data using 1:2:3 with lines
unset table
unset contour
set surface

# The zone edges, and one label per contour where it crosses 35 degrees
# north.
set style textbox opaque noborder margins 1,1
set arrow 1 from 3,-80 to 3,84 nohead dashtype 2 linewidth 2 linecolor "white" front
set arrow 2 from 6,-80 to 6,84 nohead dashtype 2 linewidth 2 linecolor "white" front
set label 1 "3: edge of a\n6-degree zone" at 3,-72 center boxed front
set label 2 "6: east edge of a zone\nfrom zone assistance" at 6,-72 center boxed front
set label 3 "beyond 6: a neighbouring\nzone typed by hand" at 7.6,-50 center boxed front

splot data using 1:2:($3 < 0.01 ? 0.01 : $3) with pm3d notitle, \
      $contours using 1:2:(1) with lines linecolor "black" linewidth 1 notitle, \
      $contours using ($2 == 35 ? $1 : NaN):2:(1):(sprintf("%g mm", $3)) \
          with labels boxed font ",9" textcolor "black" notitle
