/*
 * Takes effect files from text to drawn pixels. The parser tests work on strings without a device
 * and check either the error message or the parsed passes and parameters. The fixture adds a
 * display, so the later tests can compile files on its device and look for failures in the log.
 * They note logSize before the call and read only the messages added after it. The last test draws
 * with values set at different moments to see which of them count.
 */
#include "displayFixture.h"

#include <cstdlib>
#include <dirent.h>

#include "graphics/g_effect.h"
#include "graphics/g_mesh.h"
#include "support/testFiles.h"
#include "platform/pf_effectParser.h"

namespace
{
const char* const minimalPass = "pass 0\n"
                                "vertex\n"
                                "void main() { gl_Position = vec4(inPosition, 1.0); }\n"
                                "end\n"
                                "fragment\n"
                                "void main() { outColour = vec4(1.0); }\n"
                                "end\n";

TEST(effectParser, malformedFilesNameTheLineAndTheFault)
{
    struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"parameter int x\n", "f.fx:1: expected 'parameter float name [count]'"},
        {"parameter float 2x\n", "f.fx:1: '2x' is not a valid parameter name"},
        {"parameter float a\nparameter texture a\n", "f.fx:2: parameter 'a' is declared twice"},
        {"parameter float a 0\n", "f.fx:1: a float array needs a count from 1 to 256"},
        {"parameter texture t0\nparameter texture t1\nparameter texture t2\nparameter texture t3\n"
         "parameter texture t4\n",
         "f.fx:5: at most 4 texture parameters"},
        {"pass 0\n", "f.fx:1: a pass must follow a technique line"},
        {"technique technique0\nblend off\n", "f.fx:2: 'blend' is not a keyword here"},
        {"technique technique0\npass 0\nblend srcAlpha\n", "f.fx:3: expected 'blend off' or 'blend source"},
        {"technique technique0\npass 0\nsampler texture0 linear clamp\n", "f.fx:3: expected 'sampler texture"},
        {"technique technique0\npass 0\nvertex\nvoid main() {}\n", "f.fx:3: the vertex block has no end line"},
        {"technique technique0\npass 0\nvertex\nend\n", "f.fx:2: pass 0 needs a vertex and a fragment block"},
        {std::string("technique technique0\n") + minimalPass + minimalPass, "f.fx:9: pass 0 is declared twice"},
        {"// nothing but a comment\n", "f.fx:1: the file has no technique with a pass"},
        {"technique technique0\nwobble\n", "f.fx:2: 'wobble' is not a keyword here"},
    };
    for (const auto& c : cases)
    {
        pf_effectDescription d;
        std::string errors;
        EXPECT_FALSE(pf_parseEffect(c.text, "f.fx", d, errors)) << c.text;
        // Only the beginning is compared, so an expected text may stop in the middle of the
        // message.
        EXPECT_EQ(errors.compare(0, c.error.size(), c.error), 0) << errors << "\nfor\n" << c.text;
    }
}

TEST(effectParser, statesSamplersAndLinesAreKept)
{
    std::string text = "parameter texture texture0\n"
                       "parameter float lightColor 4\n"
                       "technique technique0\n"
                       "pass 7\n"
                       "blend srcAlpha invSrcAlpha // comment\n"
                       "blendOp revSubtract\n"
                       "depthTest on\n"
                       "sampler texture0 point wrap\n"
                       "vertex\n"
                       "void main() { gl_Position = vec4(inPosition, 1.0); }\n"
                       "end\n"
                       "fragment\n"
                       "void main() { outColour = vec4(1.0); }\n"
                       "end\n";
    pf_effectDescription d;
    std::string errors;
    ASSERT_TRUE(pf_parseEffect(text, "f.fx", d, errors)) << errors;
    ASSERT_EQ(d.passes.size(), 1u);
    const auto& p = d.passes[0];
    // The number is the one written in the file, not the position in the list: the only pass sits
    // at index 0 and is still number 7.
    EXPECT_EQ(p.number, 7);
    EXPECT_TRUE(p.states.blend);
    EXPECT_EQ(p.states.srcBlend, pf_blendSrcAlpha);
    EXPECT_EQ(p.states.destBlend, pf_blendInvSrcAlpha);
    EXPECT_EQ(p.states.blendOp, pf_blendRevSubtract);
    EXPECT_TRUE(p.states.depthTest);
    EXPECT_EQ(p.samplers[0].filter, pf_filterPoint);
    EXPECT_EQ(p.samplers[0].address, pf_addressWrap);
    EXPECT_EQ(p.vertexLine, 10);
    EXPECT_EQ(p.fragmentLine, 13);
    ASSERT_EQ(d.parameters.size(), 2u);
    // Parameters keep the order of the file, so index 1 is lightColor, and its count of 4 makes it
    // an array.
    EXPECT_TRUE(d.parameters[1].isArray);
    EXPECT_EQ(d.parameters[1].count, 4);
}

class effect : public displayTest
{
protected:
    void SetUp() override
    {
        displayTest::SetUp();
        createDisplay();
    }
};

TEST_F(effect, aShaderSyntaxErrorLogsTheCompilerMessageAtTheFilesLine)
{
    std::string path = writeTempFile("broken.fx", "parameter float halfWidth\n"
                                                  "technique technique0\n"
                                                  "pass 0\n"
                                                  "vertex\n"
                                                  "void main() { gl_Position = vec4(inPosition, 1.0); }\n"
                                                  "end\n"
                                                  "fragment\n"
                                                  "void main()\n"
                                                  "{\n"
                                                  "    outColour = vec4(1.0) +;\n"
                                                  "}\n"
                                                  "end\n");
    size_t before = logSize();
    g_effect effect;
    EXPECT_FALSE(effect.create(path.c_str(), device));
    std::vector<std::string> errors = messagesOfType("Error", before);
    // One failure gives three errors in a fixed order: the result code, the call that failed, and
    // the detail with file and line.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].compare(0, 20, "D3DERR_INVALIDCALL -"), 0) << errors[0];
    EXPECT_EQ(errors[1], "D3DXCreateEffectFromFileA failed.");
    EXPECT_EQ(errors[2].compare(0, path.size() + 4, path + ":10:"), 0) << errors[2];
    // The compiler's wording depends on the graphics driver, so only the word itself is looked
    // for.
    EXPECT_NE(errors[2].find("error"), std::string::npos) << errors[2];
    // destroy is called even though create failed.
    effect.destroy();
}

TEST_F(effect, aMissingFileAndAFormatErrorAreReportedThroughTheRenderSystem)
{
    struct
    {
        std::string path;
        std::string detail;
    } cases[] = {
        {"base/effects/doesNotExist.fx", "Unable to read (or open) effect file."},
        {writeTempFile("format.fx", "technique technique0\npass 0\nblend sideways\n"), ":3: expected 'blend off'"},
    };
    for (const auto& c : cases)
    {
        size_t before = logSize();
        EXPECT_EQ(renderSystem->createEffect(c.path.c_str()), nullptr);
        std::vector<std::string> errors = messagesOfType("Error", before);
        // The render system adds its own line after the three from the effect, so the detail stays
        // at index 2.
        ASSERT_EQ(errors.size(), 4u) << c.path;
        EXPECT_EQ(errors[1], "D3DXCreateEffectFromFileA failed.");
        EXPECT_NE(errors[2].find(c.detail), std::string::npos) << errors[2];
        EXPECT_EQ(errors[3], "Failed to load new effect.");
    }
    // An effect that failed to load must not stay in the render system's list.
    EXPECT_TRUE(renderSystem->getEffects().empty());
}

TEST_F(effect, everyShippedEffectCompiles)
{
    std::vector<std::string> files;
    for (const char* folder : {"base/effects", "base/effects/tools"})
    {
        DIR* dir = opendir(folder);
        // A folder that cannot be opened is passed over, and the check after the loop catches the
        // case where nothing was found at all.
        if (!dir)
            continue;
        while (dirent* entry = readdir(dir))
        {
            std::string name = entry->d_name;
            // The length check keeps the start position from wrapping below zero for names shorter
            // than the ending, and also leaves out a file called just .fx.
            if (name.size() > 3 && name.compare(name.size() - 3, 3, ".fx") == 0)
                files.push_back(std::string(folder) + "/" + name);
        }
        closedir(dir);
    }
    // The folders are relative to the working directory. Without this check a run from the wrong
    // place would test no file and still pass.
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files)
    {
        size_t before = logSize();
        g_effect* effect = renderSystem->createEffect(file.c_str());
        EXPECT_NE(effect, nullptr) << file;
        // An error in the log counts as a failure even when createEffect returned an effect.
        for (const std::string& e : messagesOfType("Error", before))
            ADD_FAILURE() << file << ": " << e;
        renderSystem->destroyEffect(effect);
    }
}

TEST_F(effect, valuesSetBeforeTheSceneAndTwiceInsideAPassReachTheNextDraw)
{
    g_effect* effect = renderSystem->createEffect("base/effects/test.fx");
    ASSERT_NE(effect, nullptr);
    // A square of side 1, which the width and height set below stretch to 100 by 100 pixels.
    g_mesh* unit = g_createRectangleMesh(renderSystem, rect(0, 0, 1, 1), 0xffffffff);
    ASSERT_NE(unit, nullptr);
    effect->setFloat("halfWidth", 400.0f);
    effect->setFloat("halfHeight", 300.0f);
    effect->setFloat("quadWidth", 100.0f);
    effect->setFloat("quadHeight", 100.0f);
    effect->setFloat("quadAlpha", 1.0f);
    // Green is set before the scene begins and must still hold for both quads. Red is not set
    // until the second, so the first comes out pure green.
    effect->setFloat("quadColorG", 1.0f);
    // A name the effect does not declare has to be ignored without disturbing the other values.
    effect->setFloat("ignoredByThisFile", 3.0f);

    renderSystem->setRenderTarget(nullptr);
    display.clear(0, 0, 0, 255, true);
    renderSystem->beginScene(effect);
    renderSystem->setPass(2);
    effect->setFloat("quadShiftX", 10.0f);
    effect->setFloat("quadShiftY", 10.0f);
    // Shifted by 10, this quad covers 10 to 110 on both axes, so the check at (50, 50) falls
    // inside it.
    renderSystem->renderMesh(unit, false, 0);
    // Changed twice between draws: only the second value counts.
    effect->setFloat("quadShiftX", 500.0f);
    effect->setFloat("quadShiftX", 200.0f);
    float red[1] = {1.0f};
    // Sets a single value through the array call. Red joins the green that is still in force, so
    // the second quad is yellow.
    effect->setFloatArray("quadColorR", red, 1);
    renderSystem->renderMesh(unit, false, 0);
    renderSystem->endScene();

    EXPECT_TRUE(near(pixelAt(50, 50), rgba(0, 255, 0, 255))) << describe(pixelAt(50, 50));
    EXPECT_TRUE(near(pixelAt(250, 50), rgba(255, 255, 0, 255))) << describe(pixelAt(250, 50));
    // The second quad spans 200 to 300 across. Had the shift of 500 been used, it would have
    // covered this point, which must stay black.
    EXPECT_TRUE(near(pixelAt(550, 50), rgba(0, 0, 0, 255))) << describe(pixelAt(550, 50));
}
} // namespace
