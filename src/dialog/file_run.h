// File mode on several threads: the dialog's own thread reads the data file
// in sequence into pieces of whole lines, workers convert them with a
// private copy of the dialog and write their lines aside, and the dialog's
// thread hands each piece's lines, in order, to the console and the result
// file, so that every byte is that of the serial run: a file or a pipe
// takes a piece's lines in one write, a terminal line by line. A
// piece whose first record depends on the record before it (a null value
// or a slash keeps an item's last value), whose last record runs past its
// end, or that holds an error, goes back to the data unit and is read on
// the serial path after the pieces before it.
#pragma once

#include "dialog/control.h"

namespace dialog {

// Whether the rest of the data file goes through convert_in_chunks: the
// plan has more than one thread and the data file is a regular file with
// at least plan.least_bytes left.
bool worth_chunks(const Dialog& d);

// Converts the rest of the data file, from where its last read ended, once
// a record has been converted (so that nothing is asked any more). Returns
// the step the dialog takes next: dispatch when the serial path is to go on
// from where the chunks ended (the end of the file, where it finds the end
// or what was added since), or the step a record on the serial path led to.
Step convert_in_chunks(Dialog& d);

}  // namespace dialog
