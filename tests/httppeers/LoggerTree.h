#pragma once
// The file tree of an HTTP logger on disk, laid out as on its SD card: "LOG/infoh.log",
// "LOG/info<year>.log" index files, "LOG/<year>/data_YYYY_MM_DD_hh_mm_ss.log" logged files.
// The SD-card connection reads such a folder directly; the loopback logger serves it.

#include <cstddef>
#include <string>
#include <vector>

// An info or index file: the text lines (kind, versions, "storekrit: ..."), each ended by eol,
// the binary descriptor block as given, then the trailing lines (year texts or index lines),
// each ended by eol.
std::string ComposeInfoFile(const std::vector<std::string>& headLines, const std::string& descriptorBlock,
                            const std::vector<std::string>& tailLines, const std::string& eol = "\r\n");

// One line of an index file: the full logger path, a space, the size in bytes.
std::string IndexLine(const std::string& loggerPath, std::size_t size);

// "/LOG/<year>/data_YYYY_MM_DD_hh_mm_ss.log".
std::string DataFilePath(int year, int month, int day, int hour, int minute, int second);

// Writes the file that stands for a logger path ("/LOG/...") below root, creating folders.
bool WriteLoggerFile(const std::string& root, const std::string& loggerPath, const std::string& bytes);
// The bytes of the file for a logger path below root; false when it cannot be read.
bool ReadLoggerFile(const std::string& root, const std::string& loggerPath, std::string* bytes);
// Whether the file for a logger path exists below root.
bool LoggerFileExists(const std::string& root, const std::string& loggerPath);
