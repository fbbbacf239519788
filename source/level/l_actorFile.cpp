// The actor file: "gender", "weight", "height" (indices into the name
// tables), then "bodyMap" and "normalMap" (image paths), in that order.
#include "level/l_actor.h"

#include <fstream>
#include <string>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "level/l_actorBuild.h"
#include "physics/p_tokenReader.h"

// Reads the whole file before creating anything, so a bad word or index is found while no mesh or
// skeleton has been made.
bool l_actor::createFromFile(const char* fileName, vector2 size, p_scene* scene, g_renderSystem* renderSystem,
                             c_timer* timer, l_projectileManager* projectileManager)
{
    LOG_DEBUG("Opening actor file.");
    std::ifstream in;
    // With a null name the stream is never opened, so the test below reports it like a file that
    // cannot be opened.
    if (fileName)
        in.open(fileName);
    if (!in.is_open())
    {
        LOG_ERROR("Failed to open actor file.");
        return false;
    }
    try
    {
        p_tokenReader reader(in, "Unexpected end of actor file.");
        l_actorBuild build = l_actorBuild::read(reader);
        LOG_DEBUG("Reading body map.");
        reader.expect("bodyMap", "Unexpected identifier. Expecting bodyMap.");
        std::string bodyMapFile = reader.next();
        LOG_DEBUG("Reading normal map.");
        reader.expect("normalMap", "Unexpected identifier. Expecting normalMap.");
        std::string normalMapFile = reader.next();
        in.close();

        LOG_DEBUG("Creating actor.");
        // The mesh and skeleton come from the configuration, not the actor file. These local
        // strings must outlive the create() call, which gets only pointers into them.
        std::string meshFile = getConfigString("mesh_humanoid");
        std::string skeletonFile = getConfigString("skel_humanoid");
        if (!create(build.gender, build.weight, build.height, bodyMapFile.c_str(), normalMapFile.c_str(),
                    meshFile.c_str(), skeletonFile.c_str(), size, scene, renderSystem, timer, projectileManager))
            throw "Failed to create actor.";
    }
    catch (const char* message)
    {
        LOG_ERROR(message);
        in.close();
        // Nothing half-made is left behind: what create made so far goes.
        destroy();
        return false;
    }
    return true;
}
