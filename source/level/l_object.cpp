/*
 * Turns an object file into a physics body and one textured quad, then draws the quad wherever the
 * body has gone. create hands read to the file reader as a callback; read takes the picture and
 * the counts, readBody fills the body, and createQuad ties the quad to the first joint. Bad
 * records are reported by throwing a string, while create itself answers true or false. m_x and
 * m_y hold the last known corner, which getRect refreshes from the body.
 */
#include "level/l_object.h"

#include <algorithm>

#include "core/c_config.h"
#include "core/c_logger.h"
#include "graphics/g_mesh.h"
#include "graphics/g_renderSystem.h"
#include "level/l_contentFile.h"
#include "level/l_quad.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"
#include "physics/p_scene.h"
#include "physics/p_tokenReader.h"

namespace
{
const char* const badNumber = "Invalid number in object file.";
// Joints of type "always" whose rest length is the particles' distance at creation.
const float jointLengthFromPositions = 1e10f;
// The file's flexible flag picks one of these two for all joints of the body.
const float flexibleStiffness = 10.0f;
const float rigidStiffness = -1.0f;
}

l_object::l_object()
    : m_width(0.0f), m_height(0.0f), m_x(0.0f), m_y(0.0f), m_surfaceMap(nullptr), m_normalMap(nullptr),
      m_mesh(nullptr), m_body(nullptr), m_boneJoint(nullptr), m_renderSystem(nullptr), m_scene(nullptr)
{
}

l_object::~l_object()
{
    LOG_DEBUG("Destroying level object in deconstructor.");
    destroy();
}

bool l_object::create(const char* file, g_renderSystem* renderSystem, p_scene* scene)
{
    // Stored before reading starts, because read works through these members and destroy needs
    // them to give back whatever a failed read had made.
    m_renderSystem = renderSystem;
    m_scene = scene;
    LOG_DEBUG("Opening object file.");
    // The null tests come first, so without a render system or scene the file is not even opened.
    bool ok = renderSystem && scene && l_readContentFile(file, [this](std::istream& in) { read(in); });
    if (ok)
    {
        m_fileName = file;
        m_x = 0.0f;
        m_y = 0.0f;
        // Has to follow the read, which supplies the picture's size and the bone joint.
        ok = createQuad();
    }
    if (!ok)
    {
        // A half-read object would leave a body falling through the scene unseen.
        destroy();
        return false;
    }
    return true;
}

void l_object::read(std::istream& in)
{
    // The order is fixed: picture, flexible, numParticles, numJoints, then the particle records
    // and last the joint records. Both counts are limited to maxRecords before a loop runs on
    // them.
    p_tokenReader reader(in, "Unexpected end of object file.");
    l_readPicture(reader, m_renderSystem, badNumber, m_width, m_height, m_surfaceMap, m_normalMap);

    reader.expect("flexible", "Unexpected identifier. Expected flexible");
    bool flexible = stringToBool(reader.next().c_str());
    reader.expect("numParticles", "Unexpected identifier. Expected numParticles");
    int numParticles = reader.nextCount(maxRecords, "Invalid number of particles in object file.");
    reader.expect("numJoints", "Unexpected identifier. Expected numJoints");
    int numJoints = reader.nextCount(maxRecords, "Invalid number of joints in object file.");
    readBody(reader, flexible, numParticles, numJoints);
}

void l_object::readBody(p_tokenReader& reader, bool flexible, int numParticles, int numJoints)
{
    // Kept in the member at once rather than in a local, so that destroy can return the body to
    // the scene if a later record is rejected.
    m_body = m_scene->createBody();
    if (!m_body)
        throw "Invalid body returned from physics scene.";
    m_body->setCollisionGroup(p_body::groupObjects);

    for (int i = 0; i < numParticles; ++i)
    {
        reader.expect("particle", "Unexpected identifier. Expected particle");
        // The record's own number is read only to step past it. Joints refer to particles by their
        // order in the file, so the first one is index 0 whatever number it carries.
        reader.nextCheckedInt(badNumber);
        float x = reader.nextCheckedFloat(badNumber);
        float y = reader.nextCheckedFloat(badNumber);
        float radius = reader.nextCheckedFloat(badNumber);
        // The tests below are written in the negative so that NaN, which fails every comparison,
        // is rejected as well. An inverse mass of 0 is accepted.
        float inverseMass = reader.nextCheckedFloat(badNumber);
        // A particle without size never collides and a negative mass gains
        // speed from every push.
        if (!(radius > 0.0f) || !(inverseMass >= 0.0f))
            throw "Invalid particle in object file.";
        if (!m_body->addParticle(vector2(x, y), radius, inverseMass, false, false))
            throw "Invalid particle returned from body.";
    }

    // Stays null when the file has no joints; createQuad and render then use a fixed upright bone
    // instead.
    m_boneJoint = nullptr;
    for (int i = 0; i < numJoints; ++i)
    {
        reader.expect("joint", "Unexpected identifier. Expected joint");
        reader.nextCheckedInt(badNumber);
        int a = reader.nextCheckedInt(badNumber);
        int b = reader.nextCheckedInt(badNumber);
        // With 3 particles the valid indices are 0 to 2, so the pair 0 and 3 is refused, and so is
        // a joint from 1 to 1.
        if (a < 0 || b < 0 || a >= numParticles || b >= numParticles || a == b)
            throw "Invalid joint in object file.";
        // Every particle is in the body by now, which the rest length taken from their distance
        // depends on.
        p_joint* joint = m_body->addJointByIndex(a, b, jointLengthFromPositions,
                                                 flexible ? flexibleStiffness : rigidStiffness, 0);
        if (!joint)
            throw "Invalid joint returned from body.";
        if (!m_boneJoint)
            m_boneJoint = joint;
    }
}

bool l_object::createQuad()
{
    m_mesh = m_renderSystem->createMesh(4, 2, 1);
    if (!m_mesh)
    {
        LOG_ERROR("Invalid mesh returned from render system.");
        return false;
    }
    l_setQuad(m_mesh, vector2(m_width, m_height), 1.0f, 0, 1.0f);
    // The picture rides on the bone joint as it lay in the file; without one
    // it stands upright at the box corner.
    vector2 start(0.0f, 0.0f);
    vector2 end(0.0f, 1.0f);
    if (m_boneJoint)
    {
        start = m_boneJoint->getParticleA()->getPosition();
        end = m_boneJoint->getParticleB()->getPosition();
    }
    // Both bones start out equal, so the quad is undistorted at first. render later replaces only
    // the transformed one, and without a joint it keeps the same direction and length of 1, so the
    // picture is merely shifted.
    m_mesh->setInitialBone(0, start, end);
    m_mesh->setTransformedBone(0, start, end);
    return true;
}

rect l_object::getRect()
{
    if (!m_body)
        return rect(m_x, m_y, m_x + m_width, m_y + m_height);
    const rect& box = m_body->getBounds();
    m_x = box.minX;
    m_y = box.minY;
    // The corner stays put and only the far side grows: a box from 10 to 40 with a picture 64 wide
    // gives 10 to 74.
    float w = std::max(box.maxX - box.minX, m_width);
    float h = std::max(box.maxY - box.minY, m_height);
    return rect(m_x, m_y, m_x + w, m_y + h);
}

void l_object::setPosition(float x, float y)
{
    if (m_body)
    {
        const rect& box = m_body->getBounds();
        // The shift is the wanted corner minus the present one: a box at (30, 50) sent to (100,
        // 50) moves by (70, 0).
        m_body->translate(vector2(x - box.minX, y - box.minY));
    }
    m_x = x;
    m_y = y;
}

void l_object::render(const rect& view)
{
    if (!m_mesh || !m_renderSystem)
        return;
    // Besides testing visibility this refreshes m_x and m_y, which the bone without a joint is
    // built from below.
    rect r = getRect();
    if (!r.overlaps(view))
        return;
    // Subtracting the view's corner turns level coordinates into screen ones: a particle at x 520
    // in a view starting at 500 is drawn at 20.
    vector2 corner(view.minX, view.minY);
    if (m_boneJoint)
        m_mesh->setTransformedBone(0, m_boneJoint->getParticleA()->getPosition() - corner,
                                   m_boneJoint->getParticleB()->getPosition() - corner);
    else
        m_mesh->setTransformedBone(0, vector2(m_x, m_y) - corner, vector2(m_x, m_y + 1.0f) - corner);
    m_renderSystem->setTexture(m_surfaceMap, "texture0");
    if (getConfigBool("normalMaps"))
        m_renderSystem->setTexture(m_normalMap, "texture1");
    m_renderSystem->renderMesh(m_mesh, false, 0);
}

void l_object::destroy()
{
    LOG_DEBUG("Destroying object mesh.");
    if (m_mesh && m_renderSystem)
        m_renderSystem->destroyMesh(m_mesh);
    m_mesh = nullptr;
    LOG_DEBUG("Destroying physics body for object.");
    if (m_body && m_scene)
        m_scene->destroyBody(m_body);
    m_body = nullptr;
    // Given back whenever it was loaded, even if the switch changed since.
    if (m_normalMap && m_renderSystem)
    {
        LOG_DEBUG("Destroying normal map for object.");
        m_renderSystem->destroySurface(m_normalMap);
    }
    m_normalMap = nullptr;
    LOG_DEBUG("Destroying surface map for object.");
    if (m_surfaceMap && m_renderSystem)
        m_renderSystem->destroySurface(m_surfaceMap);
    m_surfaceMap = nullptr;
    m_width = m_height = m_x = m_y = 0.0f;
    // The joint was made by the body, so it is only forgotten here. The render system and scene
    // are cleared after everything that is returned through them, and with all pointers null a
    // second call, such as the destructor's, releases nothing.
    m_boneJoint = nullptr;
    m_renderSystem = nullptr;
    m_scene = nullptr;
    m_fileName = "";
}
