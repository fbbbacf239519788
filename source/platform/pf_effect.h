#pragma once

#include <string>
#include <vector>

#include "platform/pf_device.h"

struct pf_effectPass;

// One compiled effect file (format: base/effects/FORMAT.md): one technique,
// numbered passes with their render states and GLSL stages, and parameters
// kept on the effect by name. A value set at any time, before the technique
// begins or between two draws of a pass, reaches the next draw.
class pf_effect
{
public:
    pf_effect();
    ~pf_effect();

    // Reads and compiles the file. On failure `errors` holds the reason, the
    // compiler's message with the file's line for a source error; it is
    // left empty when the file could not be read at all.
    pf_result createFromFile(pf_device* device, const char* fileName, std::string& errors);
    // Compiles effect text; `fileName` only names it in messages.
    pf_result createFromText(pf_device* device, const char* fileName, const std::string& text,
                             std::string& errors);
    void release();
    bool exists() const { return m_device != nullptr; }

    // Selects the technique by name and begins it; pf_errNotFound when the
    // file has no technique of that name.
    pf_result begin(const char* technique);
    // pf_errNotFound for a pass the technique does not have; later draws are
    // then skipped until a valid pass begins.
    pf_result beginPass(int pass);
    void endPass();
    void end();
    bool inPass() const { return m_activePass != nullptr; }

    // Setters of undeclared names (or of the wrong type) are ignored and
    // answer pf_errNotFound. Each one is committed at once.
    pf_result setFloat(const char* name, float value);
    pf_result setFloatArray(const char* name, const float* values, int count);
    pf_result setTexture(const char* name, pf_texture* texture);
    float getFloat(const char* name) const;

    // Device loss: GL programs survive a reset, so these only keep state.
    void onLostDevice();
    pf_result onResetDevice();

    const std::string& getFileName() const { return m_fileName; }

private:
    pf_effect(const pf_effect&) = delete;
    pf_effect& operator=(const pf_effect&) = delete;

    struct parameter
    {
        std::string name;
        enum { typeFloat, typeTexture } type = typeFloat;
        int count = 1;  // array length; 1 for a plain float
        bool isArray = false;
        std::vector<float> values;
        pf_texture* texture = nullptr;
        unsigned textureId = 0;
        int unit = -1;
    };

    parameter* find(const char* name);
    const parameter* find(const char* name) const;
    void upload(const parameter& p);
    void bindTextures();
    void bindForPass(const parameter& p, pf_texture* texture);

    pf_device* m_device;
    std::string m_fileName;
    std::string m_technique;
    std::vector<std::string> m_techniques;
    std::vector<parameter> m_parameters;
    std::vector<pf_effectPass*> m_passes;
    bool m_begun;
    pf_effectPass* m_activePass;
};
