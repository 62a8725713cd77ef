#pragma once
// The CSV file types of an export, shared by the customer's export settings (Setup.xml) and the
// autostart settings (Torvel.xml). The value is what both files store and the index of the save
// dialog's file-type filter, so the numbers never change.

enum TCsvType {
    CSV_SEMIKOLON = 0,   // ";" as separator, system encoding
    CSV_UNICODE_TAB = 1, // tab as separator, Unicode
};

constexpr bool IsCsvTypeValid(int type)
{
    return type == CSV_SEMIKOLON || type == CSV_UNICODE_TAB;
}
