/*
 * Runs content readers behind one error boundary and loads the picture entries that such files
 * share. l_readContentFile opens the stream and passes it to the caller's reader, which may call
 * l_readPicture; a thrown text ends up in its catch block.
 */
#include "level/l_contentFile.h"

#include <fstream>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_renderSystem.h"
#include "physics/p_tokenReader.h"

bool l_readContentFile(const char* file, const std::function<void(std::istream&)>& read, const char* openFailure)
{
    std::ifstream in;
    if (file)
        in.open(file);
    if (!file || !in.is_open())
    {
        LOG_ERROR(openFailure);
        return false;
    }
    try
    {
        // Only thrown C strings are caught here; another exception type passes on to the caller.
        read(in);
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        return false;
    }
    return true;
}

void l_readPicture(p_tokenReader& reader, g_renderSystem* renderSystem, const char* badNumber, float& width,
                   float& height, g_surface*& surfaceMap, g_surface*& normalMap)
{
    reader.expect("width", "Unexpected identifier. Expected width");
    width = reader.nextCheckedFloat(badNumber);
    reader.expect("height", "Unexpected identifier. Expected height");
    height = reader.nextCheckedFloat(badNumber);

    reader.expect("surfaceMap", "Unexpected identifier. Expected surfaceMap");
    surfaceMap = renderSystem->createSurfaceFromFile(reader.next().c_str(), 0);
    if (!surfaceMap)
        throw "Invalid surface returned from render system.";
    reader.expect("normalMap", "Unexpected identifier. Expected normalMap");
    // The name is read even with normal maps off, so the reader moves past it to the next entry.
    // normalMap then keeps the value the caller gave it.
    std::string normalFile = reader.next();
    if (getConfigBool("normalMaps"))
    {
        normalMap = renderSystem->createSurfaceFromFile(normalFile.c_str(), 0);
        if (!normalMap)
            throw "Invalid surface returned from render system.";
    }
}
