/*
 * Builds the bytes and paths of a logger's on-disk tree, and moves whole files between that tree
 * and strings. A logger path such as "/LOG/2023/a.log" is appended to root exactly as given, so it
 * has to start with "/".
 */
#include "httppeers/LoggerTree.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

std::string ComposeInfoFile(const std::vector<std::string>& headLines, const std::string& descriptorBlock,
                            const std::vector<std::string>& tailLines, const std::string& eol)
{
    std::string out;
    for (const std::string& line : headLines)
        out += line + eol;
    out += descriptorBlock;
    for (const std::string& line : tailLines)
        out += line + eol;
    return out;
}

std::string IndexLine(const std::string& loggerPath, std::size_t size)
{
    return loggerPath + " " + std::to_string(size);
}

std::string DataFilePath(int year, int month, int day, int hour, int minute, int second)
{
    // The longest name with four-digit fields is 38 characters, well inside the buffer; snprintf
    // cuts anything longer rather than overflowing.
    char name[80];
    std::snprintf(name, sizeof name, "/LOG/%04d/data_%04d_%02d_%02d_%02d_%02d_%02d.log", year, year, month, day, hour,
                  minute, second);
    return name;
}

bool WriteLoggerFile(const std::string& root, const std::string& loggerPath, const std::string& bytes)
{
    const std::string path = root + loggerPath;
    // The search starts after the slash that joins root and loggerPath, so root itself is never
    // created, and each later slash gives one folder. Example: root "/tmp/r" and "/LOG/2023/a.log"
    // create "/tmp/r/LOG", then "/tmp/r/LOG/2023". A folder that already exists is not a failure.
    for (std::size_t pos = root.size() + 1; (pos = path.find('/', pos)) != std::string::npos; ++pos) {
        if (::mkdir(path.substr(0, pos).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check makes a failed flush count as a failure, as a failed open or write
    // already does.
    out.close();
    return static_cast<bool>(out);
}

bool LoggerFileExists(const std::string& root, const std::string& loggerPath)
{
    return ::access((root + loggerPath).c_str(), F_OK) == 0;
}

bool ReadLoggerFile(const std::string& root, const std::string& loggerPath, std::string* bytes)
{
    std::ifstream in(root + loggerPath, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream body;
    // Copies the whole file in one go; an empty file gives true and empty bytes.
    body << in.rdbuf();
    *bytes = body.str();
    return true;
}
