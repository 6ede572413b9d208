// The three output formats of one converted station, and of a line that
// was not converted.
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/options.h"
#include "convert/station.h"
#include "textio/fields/field_memo.h"

namespace convert {

// text: the values asked for, blank-separated, then the rest fields. Sets
// `error` and writes nothing that counts when a value is too large to
// write.
std::size_t text_line(const Options& o, const Station& s,
                      textio::FieldMemo& memo, char* out, LineError& error);
// csv: the same columns, RFC 4180, with an empty error column.
std::size_t csv_line(const Options& o, const Station& s,
                     textio::FieldMemo& memo, char* out, LineError& error);
// records: the result-file records of the dialog's file mode for the input
// form, byte for byte.
std::size_t records(const Options& o, const Station& s, textio::FieldMemo& memo,
                    char* out);

// The format's line for a line that was not converted: "# error: reason"
// in text, a row with the name and the reason in csv, nothing in records.
std::size_t error_row(const Options& o, std::string_view name,
                      const LineError& error, char* out);

}  // namespace convert
