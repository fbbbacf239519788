#include "level/l_contentFile.h"

#include <fstream>

#include "core/c_logger.h"

bool l_readContentFile(const char* file, const std::function<void(std::istream&)>& read)
{
    std::ifstream in;
    if (file)
        in.open(file);
    if (!file || !in.is_open())
    {
        LOG_ERROR("Failed to open file.");
        return false;
    }
    try
    {
        read(in);
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return false;
    }
    return true;
}
