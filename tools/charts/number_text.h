// Numbers as the CSV and the SVG write them: "." as the decimal point, and digits rounded exactly
// from the double's binary value, so that every build writes the same text for the same number.
// Leans on the standard library's to_chars, or on the C library's formatting where the web
// build's standard library lacks it (both exact), and works in the C locale, which no tool
// changes.
#pragma once

#include <string>

// With this many significant digits, the shorter of plain and exponent forms, no trailing zeros
// ("0.497668514", "1e-05").
std::string SignificantText(double value, int digits);
// With exactly this many decimals ("0.50", "60").
std::string FixedText(double value, int decimals);
