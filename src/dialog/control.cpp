#include "dialog/control.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dialog/conversions.h"
#include "dialog/file_run.h"
#include "dialog/layouts.h"
#include "forms/angles.h"
#include "geodesy/comob.h"

namespace dialog {
namespace {

#ifndef UTMGEO3D_TINY_CHUNKS
// A piece of the data file: some 400 records, whose console lines and
// result records (about 17 times their bytes) a worker keeps until they
// are handed over; the pieces live at once stay within a few megabytes.
constexpr std::uint64_t kChunkBytes = std::uint64_t{16} * 1024;
// Data files with fewer bytes than this after the first record stay serial: on
// two processors threads were slower up to some 600 KB (16000 UTM
// stations) and faster from 1.2 MB.
constexpr std::uint64_t kLeastBytes = std::uint64_t{1024} * 1024;
#endif

using textio::Handles;
using textio::Item;
using textio::Outcome;

Step start_up(Dialog& d) {
  geodesy::set_wgs84(geodesy::comob, 0);
  d.s.hemi = 0;
  d.s.angfmt = 0;
  d.io.wrfree(d.io.console, "Transformation UTM - Geographic - 3D ");
  return Step::mode;
}

Step ask_mode(Dialog& d) {
  const bool read = ask_until_read([&d] {
    d.io.wrfree(d.io.console, "Saisie clavier (1) ou fichier (2) : ");
    return d.io.read_free_form(d.io.keyboard, {Item::integer(d.s.mode)},
                               Handles::error);
  });
  if (!read) return Step::finished;
  if (d.s.mode == 2) return Step::file_names;
  if (d.s.mode == 1) return Step::zone;
  return Step::mode;
}

Step ask_file_names(Dialog& d) {
  textio::Io& io = d.io;
  constexpr std::size_t kName = textio::Io::kLongestPath;
  io.wrfree(io.console, "Nom du fichier a lire   : ");
  if (io.read_whole_line(io.keyboard, kName, d.s.datname, Handles::none) !=
      Outcome::ok) {
    return Step::finished;
  }
  // A mistyped data file name must not pass for an empty data file.
  io.open_file(io.data, d.s.datname, textio::Io::Create::no);
  io.wrfree(io.console, "Nom du fichier a ecrire : ");
  if (io.read_whole_line(io.keyboard, kName, d.s.resname, Handles::none) !=
      Outcome::ok) {
    return Step::finished;
  }
  io.open_file(io.result, d.s.resname, textio::Io::Create::yes);
  return io.stopped() ? Step::finished : Step::zone;
}

Step ask_zone(Dialog& d) {
  const bool read = ask_until_read([&d] {
    d.io.wrfree(d.io.console, "Fuseau (0 = assistance) : ");
    return d.io.read_free_form(
        d.io.keyboard, {Item::integer(geodesy::comob.zone)}, Handles::error);
  });
  if (!read) return Step::finished;
  return geodesy::comob.zone == 0 ? Step::zone_assistance : Step::type_prompt;
}

Step assist_zone(Dialog& d) {
  d.io.wrfree(d.io.console, "Entrez la longitude de la zone : ");
  if (d.io.read_free_form(d.io.keyboard, {Item::real(d.s.zonelon)},
                          Handles::none) != Outcome::ok) {
    return Step::finished;
  }
  geodesy::comob.zone = zone_of_longitude(d.s.zonelon);
  d.io.wrfree(d.io.console, "Fuseau utilise : ", geodesy::comob.zone);
  return Step::type_prompt;
}

// A long file run shows its progress where the user looks while the
// console report goes elsewhere: on standard error, when that is a
// terminal and standard output is not.
void start_progress(Dialog& d) {
  textio::Io& io = d.io;
  if (!d.file_mode() || io.console_on_terminal()) return;
  if (!io.status_line().on_terminal()) return;
  d.progress.start(
      io.status_line(), [&io] { return io.data_offset(); }, io.data_size());
}

Step ask_type(Dialog& d) {
  const bool read = ask_until_read([&d] {
    d.io.wrfree(d.io.console, "Input UTM, GEO or TRD : ");
    return d.io.read_line(d.io.keyboard, 3, d.s.intype.ref(), Handles::error);
  });
  if (!read) return Step::finished;
  start_progress(d);
  return Step::dispatch;
}

}  // namespace

Step dispatch(Dialog& d) {
  const std::string_view type = d.s.intype.view();
  if (type == "UTM" || type == "utm") return convert_utm(d);
  if (type == "GEO" || type == "geo") return convert_geo(d);
  if (type == "TRD" || type == "trd") return convert_trd(d);
  return Step::type_prompt;
}

namespace {

Step after_conversion(Dialog& d) {
  // File mode goes straight on to the next record of the same type, once
  // the first record has settled every question, through the threads when
  // they pay.
  if (d.file_mode()) {
    d.progress.station_converted();
    if (!d.chunks_offered) [[unlikely]] {
      d.chunks_offered = true;
      if (worth_chunks(d)) return convert_in_chunks(d);
    }
    return Step::dispatch;
  }
  d.io.wrlayout<kText>(d.io.console, {" End: 0 - Other conversion: 1 "});
  if (d.io.read_free_form(d.io.keyboard, {Item::integer(d.s.more)},
                          Handles::none) != Outcome::ok) {
    return Step::finished;
  }
  return d.s.more == 1 ? Step::type_prompt : Step::shutdown;
}

// A file run ends with its summary on standard error for the person at the
// terminal. Scripts, whose standard error is no terminal, see nothing new.
void tell_summary(Dialog& d, std::string_view data, std::string_view result) {
  textio::Io& io = d.io;
  if (!d.file_mode() || io.stopped() || !io.status_line().on_terminal()) {
    return;
  }
  io.report(d.summary.text(d.progress.stations(), data, result));
}

// A data record that cannot be read is a failure of the run: the console
// says so as it always has, and standard error tells where and why.
Step data_file_error(Dialog& d) {
  textio::Io& io = d.io;
  io.wrfree(io.console, "Data file error");
  const std::string path(io.file_name(io.data));
  const std::string result(io.file_name(io.result));
  const textio::ReadFailure failure = io.last_failure();
  io.close_file(io.data);
  io.close_file(io.result);
  io.report("Data file '" + path + "', line " + std::to_string(failure.line) +
            ": " + failure.message);
  tell_summary(d, path, result);
  io.stop(2);
  return Step::finished;
}

Step shutdown(Dialog& d) {
  const std::string data(d.io.file_name(d.io.data));
  const std::string result(d.io.file_name(d.io.result));
  d.io.close_file(d.io.data);
  d.io.close_file(d.io.result);
  tell_summary(d, data, result);
  d.io.stop_plain();
  return Step::finished;
}

Step run_step(Dialog& d, Step step) {
  switch (step) {
    case Step::mode:
      return ask_mode(d);
    case Step::file_names:
      return ask_file_names(d);
    case Step::zone:
      return ask_zone(d);
    case Step::zone_assistance:
      return assist_zone(d);
    case Step::type_prompt:
      return ask_type(d);
    case Step::dispatch:
      return dispatch(d);
    case Step::after_conversion:
      return after_conversion(d);
    case Step::data_file_error:
      return data_file_error(d);
    case Step::shutdown:
      return shutdown(d);
    case Step::finished:
      return Step::finished;
  }
  return Step::finished;
}

}  // namespace

std::int32_t zone_of_longitude(double& zonelon) {
  if (zonelon > 180) zonelon = zonelon - 360;
  return forms::truncate((zonelon + 183) / 6);
}

FileRunPlan program_plan() {
#ifdef UTMGEO3D_TINY_CHUNKS
  // The ThreadSanitizer build: every data file on threads, in chunks of a
  // few bytes.
  return {textio::thread_count(), 5, 0};
#else
  return {textio::thread_count(), kChunkBytes, kLeastBytes};
#endif
}

int run_dialog(textio::Io& io) { return run_dialog(io, program_plan()); }

int run_dialog(textio::Io& io, const FileRunPlan& plan) {
  Dialog d{io, State{}, Progress{}, RunSummary{}, plan};
  Step step = start_up(d);
  while (step != Step::finished && !io.stopped()) step = run_step(d, step);
  return io.exit_status();
}

int run_program() {
  textio::Io io(0, 1, 2);
  return run_dialog(io);
}

}  // namespace dialog
