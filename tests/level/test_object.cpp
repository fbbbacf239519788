/*
 * Tests how an object file becomes a physics body that carries a picture: reading, placing, joint
 * stiffness, errors, drawing and falling. The tests write their own small files from a common
 * header and a few particle and joint lines, so the expected numbers can be traced back to the
 * text. An object is created directly or through a layer; either way it puts bodies, particles and
 * joints into the shared scene and surfaces and meshes into the render system. Destroying it, or
 * failing to load it, has to take them out again.
 */
#include <gtest/gtest.h>

#include "level/l_object.h"
#include "level/l_objectLayer.h"
#include "pieceTestSupport.h"
#include "physics/p_body.h"
#include "physics/p_joint.h"
#include "physics/p_particle.h"

namespace
{

class object : public pieceTest
{
protected:
    void SetUp() override
    {
        pieceTest::SetUp();
        // The drawing test looks for exactly this green. The normal map's 128, 128, 255 points
        // straight at the viewer all over.
        picture = writeFlatImage("box.png", 64, 32, 40, 200, 60);
        normals = writeFlatImage("box_n.png", 64, 32, 128, 128, 255);
    }

    // A given flexibleWord wins over the bool, so a test can write a word that is neither true nor
    // false. The lines stand in the order the reader demands, and the text ends with a newline so
    // that callers can append the counts.
    std::string header(bool flexible = false, const char* flexibleWord = nullptr)
    {
        return "width 64\nheight 32\nsurfaceMap " + picture + "\nnormalMap " + normals + "\nflexible " +
               (flexibleWord ? flexibleWord : (flexible ? "true" : "false")) + "\n";
    }

    // Two particles of radius 4 along the picture's middle, one joint.
    std::string bar(const char* flexibleWord = "false")
    {
        // A particle line holds index, x, y, radius and mass; a joint line holds its index and two
        // particle indices. The particles' box therefore runs from (0, 12) to (64, 20), and the
        // joint is 60 - 4 = 56 long. Several tests count on these numbers.
        return header(false, flexibleWord) +
               "numParticles 2\nnumJoints 1\nparticle 0 4 16 4 1\nparticle 1 60 16 4 1\njoint 0 0 1\n";
    }

    // All three lists are looked at, so a particle or joint left behind without its body shows up
    // too.
    bool sceneIsEmpty() const
    {
        return scene.getBodies().empty() && scene.getParticles().empty() && scene.getJoints().empty();
    }

    std::string picture;
    std::string normals;
};

} // namespace

TEST_F(object, placedAtAPointTheTopLeftOfItsBoxIsThereAndItIsAtRest)
{
    l_objectLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    std::string file = writeTempFile("bar.object", bar());
    ASSERT_TRUE(layer.addObject(file.c_str(), 200.0f, 100.0f));
    ASSERT_EQ(layer.getNumObjects(), 1);
    l_object* object = layer.getObject(0);
    rect r = object->getRect();
    EXPECT_FLOAT_EQ(r.minX, 200.0f);
    EXPECT_FLOAT_EQ(r.minY, 100.0f);
    // The particles' box is 64 by 8; the picture makes the rect 32 high.
    EXPECT_FLOAT_EQ(r.maxX, 264.0f);
    EXPECT_FLOAT_EQ(r.maxY, 132.0f);
    // Placing shifts the particles by hundreds of units. None of that may count as speed, or the
    // object would fly off at the first update.
    for (p_particle* p : object->getBody()->getParticles())
    {
        EXPECT_FLOAT_EQ(p->getVelocity().x, 0.0f);
        EXPECT_FLOAT_EQ(p->getVelocity().y, 0.0f);
    }
    EXPECT_EQ(object->getBody()->getCollisionGroup(), p_body::groupObjects);
    EXPECT_STREQ(object->getFileName(), file.c_str());

    // Placing it again moves it there, still without speed.
    object->setPosition(-40.0f, 300.0f);
    r = object->getRect();
    EXPECT_FLOAT_EQ(r.minX, -40.0f);
    EXPECT_FLOAT_EQ(r.minY, 300.0f);
    EXPECT_FLOAT_EQ(object->getBody()->getParticles()[1]->getVelocity().x, 0.0f);
    layer.destroy();
    EXPECT_TRUE(sceneIsEmpty());
    EXPECT_TRUE(renderSystem->getSurfaces().empty());
    EXPECT_TRUE(renderSystem->getMeshes().empty());
}

TEST_F(object, particlesSpreadWiderThanThePictureWidenTheRect)
{
    // The outer edges are -20 - 5 = -25 and 100 + 5 = 105, so the particles' 130 beat the
    // picture's 64 in width, while the picture's 32 beat their 10 in height. The object is not
    // placed after loading, so the rect is still in the file's coordinates.
    std::string file = writeTempFile(
        "wide.object", header() + "numParticles 2\nnumJoints 0\nparticle 0 -20 10 5 1\nparticle 1 100 10 5 1\n");
    l_object object;
    ASSERT_TRUE(object.create(file.c_str(), renderSystem, &scene));
    rect r = object.getRect();
    EXPECT_FLOAT_EQ(r.minX, -25.0f);
    EXPECT_FLOAT_EQ(r.maxX, 105.0f);
    EXPECT_FLOAT_EQ(r.maxY - r.minY, 32.0f);
    object.destroy();
    EXPECT_TRUE(sceneIsEmpty());
}

TEST_F(object, theWordAfterFlexibleChoosesElasticOrRigidJoints)
{
    // Case does not matter, and a word other than true, such as yes, means rigid instead of being
    // an error. Elastic joints have stiffness 10 and rigid ones -1; the length is 56 either way.
    struct
    {
        const char* word;
        float stiffness;
    } cases[] = {{"true", 10.0f}, {"TRUE", 10.0f}, {"True", 10.0f}, {"false", -1.0f}, {"yes", -1.0f}};
    for (const auto& c : cases)
    {
        l_object object;
        std::string file = writeTempFile("flex.object", bar(c.word));
        ASSERT_TRUE(object.create(file.c_str(), renderSystem, &scene)) << c.word;
        ASSERT_EQ(object.getBody()->getJoints().size(), 1u);
        EXPECT_FLOAT_EQ(object.getBody()->getJoints()[0]->getStiffness(), c.stiffness) << c.word;
        EXPECT_FLOAT_EQ(object.getBody()->getJoints()[0]->getLength(), 56.0f);
        object.destroy();
    }
}

TEST_F(object, aBrokenFileIsOneErrorAndLeavesNothingInTheSceneOrTheLayer)
{
    // A correct start of the file, so that a case built on it breaks in one later place only.
    const std::string head = header();
    const std::string twoParticles = "particle 0 4 16 4 1\nparticle 1 60 16 4 1\n";
    // Many texts stop right at the fault, which also pins down when it is noticed. The count of
    // 100001 is refused before a particle is read, otherwise the error would be the unexpected
    // end. The missing picture is likewise reported before the missing counts. With two particles
    // a joint may name only 0 and 1, and not the same one twice.
    struct
    {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"width", "Width 64\n", "Unexpected identifier. Expected width"},
        {"height", "width 64\nheigth 32\n", "Unexpected identifier. Expected height"},
        {"surfaceMap", "width 64\nheight 32\nsurfacemap " + picture + "\n", "Unexpected identifier. Expected surfaceMap"},
        {"normalMap", "width 64\nheight 32\nsurfaceMap " + picture + "\nnormalmap x\n",
         "Unexpected identifier. Expected normalMap"},
        {"flexible", "width 64\nheight 32\nsurfaceMap " + picture + "\nnormalMap " + normals + "\nflexibel true\n",
         "Unexpected identifier. Expected flexible"},
        {"numParticles", head + "particles 2\n", "Unexpected identifier. Expected numParticles"},
        {"numJoints", head + "numParticles 2\njoints 1\n", "Unexpected identifier. Expected numJoints"},
        {"particle", head + "numParticles 2\nnumJoints 0\nparticle 0 4 16 4 1\npartikel 1 60 16 4 1\n",
         "Unexpected identifier. Expected particle"},
        {"joint", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "link 0 0 1\n",
         "Unexpected identifier. Expected joint"},
        {"truncated", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "joint 0 0\n",
         "Unexpected end of object file."},
        {"bad number", head + "numParticles 1\nnumJoints 0\nparticle 0 4 sixteen 4 1\n",
         "Invalid number in object file."},
        {"bad index", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "joint 0 0 b\n",
         "Invalid number in object file."},
        {"negative count", head + "numParticles -2\n", "Invalid number of particles in object file."},
        {"absurd count", head + "numParticles 2\nnumJoints 100001\n", "Invalid number of joints in object file."},
        {"joint past the end", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "joint 0 0 2\n",
         "Invalid joint in object file."},
        {"negative joint", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "joint 0 -1 1\n",
         "Invalid joint in object file."},
        {"joint to itself", head + "numParticles 2\nnumJoints 1\n" + twoParticles + "joint 0 1 1\n",
         "Invalid joint in object file."},
        {"negative mass", head + "numParticles 1\nnumJoints 0\nparticle 0 4 16 4 -1\n",
         "Invalid particle in object file."},
        {"no radius", head + "numParticles 1\nnumJoints 0\nparticle 0 4 16 0 1\n", "Invalid particle in object file."},
        {"missing picture",
         "width 64\nheight 32\nsurfaceMap missing.png\nnormalMap " + normals + "\nflexible false\n",
         "Invalid surface returned from render system."},
    };
    l_objectLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    for (const auto& c : cases)
    {
        std::string file = writeTempFile("broken.object", c.text);
        expectFailure([&] { return layer.addObject(file.c_str(), 0.0f, 0.0f); }, c.error,
                      "Failed to create new level object.", c.name);
        // Checked after every case, so that leftovers are blamed on the file that caused them. By
        // the time the counts are read the pictures are already loaded, so a late error has
        // surfaces to give back as well.
        EXPECT_EQ(layer.getNumObjects(), 0) << c.name;
        EXPECT_TRUE(sceneIsEmpty()) << c.name;
        EXPECT_TRUE(renderSystem->getSurfaces().empty()) << c.name;
        EXPECT_TRUE(renderSystem->getMeshes().empty()) << c.name;
    }
    expectFailure([&] { return layer.addObject("no/such.object", 0.0f, 0.0f); }, "Failed to open file.",
                  "Failed to create new level object.", "missing file");
    layer.destroy();
}

TEST_F(object, drawnRidingOnItsFirstJointOrUprightAtItsCornerWithoutOne)
{
    g_effect* effect = levelEffect();
    ASSERT_NE(effect, nullptr);
    std::string jointed = writeTempFile("jointed.object", bar());
    // This particle's box starts at the file's (0, 0), the picture's own corner, so unlike the bar
    // it has no offset between the two.
    std::string loose = writeTempFile("loose.object", header() + "numParticles 1\nnumJoints 0\nparticle 0 8 8 8 1\n");
    l_objectLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    ASSERT_TRUE(layer.addObject(jointed.c_str(), 300.0f, 200.0f));
    ASSERT_TRUE(layer.addObject(loose.c_str(), 500.0f, 200.0f));
    // The view starts at (100, 100), so a point on the target is the world point minus 100 in both
    // directions.
    const rect view(100, 100, 900, 700);

    g_surface* target = clearedTarget(0, 0, 255);
    drawPass(effect, 2, [&] { layer.render(view); });
    // The bar's particles' box starts at (300, 200), 12 below the picture's
    // top in the file: the joint carries the picture to (300, 188), on
    // screen (200, 88) to (264, 120).
    EXPECT_TRUE(near(colourOf(at(target, 201, 89)), rgb(40, 200, 60))) << describe(at(target, 201, 89));
    // The probes sit a pixel or two inside opposite corners, then 2 below the bottom edge at 120
    // and 2 right of the edge at 264, so a small shift of the picture is noticed.
    EXPECT_TRUE(near(colourOf(at(target, 262, 118)), rgb(40, 200, 60)));
    EXPECT_TRUE(near(colourOf(at(target, 230, 122)), rgb(0, 0, 255)));
    EXPECT_TRUE(near(colourOf(at(target, 266, 110)), rgb(0, 0, 255)));
    // The loose one stands upright with its picture's corner at its box's.
    EXPECT_TRUE(near(colourOf(at(target, 401, 101)), rgb(40, 200, 60)));
    // The loose picture covers (400, 100) to (464, 132) on the target.
    EXPECT_TRUE(near(colourOf(at(target, 462, 130)), rgb(40, 200, 60)));
    EXPECT_TRUE(near(colourOf(at(target, 401, 134)), rgb(0, 0, 255)));
    layer.destroy();
}

TEST_F(object, anObjectWithoutJointsFallsAndItsRectFollows)
{
    std::string loose = writeTempFile("loose.object", header() + "numParticles 1\nnumJoints 0\nparticle 0 8 8 8 1\n");
    l_objectLayer layer;
    ASSERT_TRUE(layer.create(renderSystem, &scene, nullptr));
    ASSERT_TRUE(layer.addObject(loose.c_str(), 0.0f, 0.0f));
    for (int i = 0; i < 30; ++i)
        scene.update(&timer);
    rect r = layer.getObject(0)->getRect();
    EXPECT_GT(r.minY, 5.0f);
    // The particle's box is only 16 wide, so the width still comes from the picture.
    EXPECT_FLOAT_EQ(r.maxX - r.minX, 64.0f);
    // The scene is checked before the layer is destroyed, so that clearObjects has to do the
    // emptying by itself.
    layer.clearObjects();
    EXPECT_TRUE(sceneIsEmpty());
    layer.destroy();
}
