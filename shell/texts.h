// The program's own texts and control identifiers, exactly as the user sees and the code uses them.
#pragma once

inline constexpr char MAIN_CLASS_NAME[] = "GrelvianMain";
inline constexpr char MAIN_WINDOW_TITLE[] = "Grelvian";
inline constexpr char FIRST_INSTRUCTION[] =
    "Type the percentage of the population to be discarded each generation and click the Plot "
    "button.";
inline constexpr char SECOND_INSTRUCTION[] = "This should be a number between 0 and 99.";
inline constexpr char PLEASE_WAIT[] = "Please Wait";
inline constexpr char RANGE_ERROR_MESSAGE[] = "Please enter a value between 0 and 99";
inline constexpr char RANGE_ERROR_CAPTION[] = "Range Error";
inline constexpr char PICTURE_NAME[] = "\\BKGND.BMP";

inline constexpr int IDC_PLOT = 1;
inline constexpr int IDC_CLOSE = 2;
inline constexpr int IDC_PERCENTAGE = 1000;
