// The readable form of a printer description, one field a line:
//
//   # a comment
//   printerName    "Epson FX-80"
//   unitsPerInch   120
//   deviceName     "PRN"
//   initSequence   "\e@"
//   moveSequence   "\e\\"          (ESC and a backslash)
//   moveMode       1
//   font           "Pica" 10 "\eP"  (name, pitch, select sequence)
//
// Texts are quoted, with \\ \" \e \r \n \t \f \b \0 and \xHH; a name holds
// at most 15 bytes, a sequence at most 9 (its count byte is its length).
// `raw "..."` gives a sequence's whole 10-byte field as it stands, and
// `bits HHHHHHHHHHHHHHHH` a number by its IEEE bits, so that any stored
// file dumps and compiles back to the same bytes. fontCount is the number
// of font lines unless a `fontCount` line says otherwise. Fields not given
// are zero, empty, or 0 units.
#pragma once

#include <string>

#include "formats/printer_description.h"

namespace printer_description {

// False with a message naming the line when the text is not a description.
bool ParseTextForm(const std::string& text, printing::PrinterDescription& out, std::string& error);
std::string FormatTextForm(const printing::PrinterDescription& description);

}  // namespace printer_description
