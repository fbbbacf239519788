/*
 * Turns result codes of the graphics, input and audio layers into fixed English texts. Each layer
 * has its own constant table, and its public function passes that table to one shared linear
 * search, which returns the text of the first row whose code equals the given one, or null when no
 * row does. Nothing is built or changed at run time, so there is no set-up and no order of calls
 * to keep.
 */
#include "platform/pf_result.h"

#include <cstddef>

namespace
{
// One row of a table. Rows are filled by position, so the code must come before the text. A row
// written without a text would hold null there, and a caller could not tell it from a code that is
// not listed.
struct resultText
{
    // Compared as a whole long, so a code must be widened the same way on both sides. Where long
    // has 64 bits, the 32-bit pattern 0x80000001 becomes -2147483647 from a signed int but
    // 2147483649 from an unsigned one, and those two do not match.
    long code;
    const char* text;
};

// Each text opens with a symbolic name, then " - " and the explanation, so a message shows both.
// Long texts are split into adjacent literals, which the compiler joins without adding anything:
// the space at the end of a piece has to be there, or "is not " and "supported" would run
// together. The first row describes a success code, so finding a text does not prove that the call
// failed.
const resultText graphicsTexts[] = {
    {pf_gfxNoAutogen, "D3DOK_NOAUTOGEN - This is a success code. However, the autogeneration of mipmaps is not "
                      "supported for this format. This means that resource creation will succeed but the mipmap "
                      "levels will not be automatically generated."},
    {pf_gfxUnsupportedTextureFilter, "D3DERR_UNSUPPORTEDTEXTUREFILTER - The device does not support the specified "
                                     "texture filter."},
    {pf_gfxUnsupportedFactorValue, "D3DERR_UNSUPPORTEDFACTORVALUE - The device does not support the specified "
                                   "texture factor value."},
    {pf_gfxNotFound, "D3DERR_NOTFOUND - The requested item was not found."},
    {pf_gfxNotAvailable, "D3DERR_NOTAVAILABLE - This device does not support the queried technique."},
    {pf_gfxMoreData, "D3DERR_MOREDATA - There is more data available than the specified buffer size can hold."},
    {pf_gfxInvalidDevice, "D3DERR_INVALIDDEVICE - The requested device type is not valid."},
    {pf_gfxInvalidCall, "D3DERR_INVALIDCALL - The method call is invalid. For example, a method's parameter may "
                        "not be a valid pointer."},
    {pf_gfxDriverInvalidCall, "D3DERR_DRIVERINVALIDCALL - Not used."},
    {pf_gfxDriverInternalError, "D3DERR_DRIVERINTERNALERROR - Internal driver error. Applications should destroy "
                                "and recreate the device when receiving this error."},
    {pf_gfxDeviceNotReset, "D3DERR_DEVICENOTRESET - The device has been lost but can be reset at this time."},
    {pf_gfxDeviceLost, "D3DERR_DEVICELOST - The device has been lost but cannot be reset at this time. Therefore, "
                       "rendering is not possible."},
    {pf_gfxConflictingTexturePalette, "D3DERR_CONFLICTINGTEXTUREPALETTE - The current texture palette conflicts "
                                      "with the current texture."},
    {pf_gfxConflictingRenderState, "D3DERR_CONFLICTINGRENDERSTATE - The currently set render states cannot be "
                                   "used together."},
    {pf_gfxConflictingTextureFilter, "D3DERR_CONFLICTINGTEXTUREFILTER - The current texture filters cannot be "
                                     "used together."},
    {pf_gfxWrongTextureFormat, "D3DERR_WRONGTEXTUREFORMAT - The pixel format of the texture surface is not valid."},
    {pf_gfxUnsupportedColorOperation, "D3DERR_UNSUPPORTEDCOLOROPERATION - The device does not support a "
                                      "specified texture-blending operation for color values."},
    {pf_gfxUnsupportedColorArg, "D3DERR_UNSUPPORTEDCOLORARG - The device does not support a specified "
                                "texture-blending argument for color values."},
    {pf_gfxUnsupportedAlphaOperation, "D3DERR_UNSUPPORTEDALPHAOPERATION - The device does not support a "
                                      "specified texture-blending operation for the alpha channel."},
    {pf_gfxUnsupportedAlphaArg, "D3DERR_UNSUPPORTEDALPHAARG - The device does not support a specified "
                                "texture-blending argument for the alpha channel."},
    {pf_gfxTooManyOperations, "D3DERR_TOOMANYOPERATIONS - The application is requesting more texture-filtering "
                              "operations than the device supports."},
    {pf_gfxWasStillDrawing, "D3DERR_WASSTILLDRAWING - The previous blit operation that is transferring "
                            "information to or from this surface is incomplete."},
    {pf_gfxOutOfVideoMemory, "D3DERR_OUTOFVIDEOMEMORY - Direct3D does not have enough display memory to perform "
                             "the operation."},
    {pf_gfxInvalidArg, "E_INVALIDARG - An invalid parameter was passed to the returning function."},
    {pf_gfxOutOfMemory, "E_OUTOFMEMORY - Direct3D could not allocate sufficient memory to complete the call."},
    {pf_gfxNotImplemented, "E_NOTIMPL - Not implemented."},
    {pf_gfxNoInterface, "E_NOINTERFACE - No object interface is available."},
    {pf_gfxFail, "E_FAIL - An undetermined error occurred inside the Direct3D subsystem."},
};

// Several codes here are ones pf_input and pf_inputDevice return. A foreground device whose window
// has left the front, for example, answers one read with pf_inInputLost and the next with
// pf_inNotAcquired, and each has its own row. The search compares whole values and never tests
// single bits, so pf_inTruncatedAndRestarted needs a row of its own although its text calls it a
// combination of two others. As in the graphics table, some rows describe success codes, such as
// pf_inWriteProtect.
const resultText inputTexts[] = {
    {pf_inBufferOverflow, "DI_BUFFEROVERFLOW - The device buffer overflowed and some input was lost. This value "
                          "is equal to the S_FALSE standard COM return value."},
    {pf_inPolledDevice, "DI_POLLEDDEVICE - The device is a polled device. As a result, device buffering does not "
                        "collect any data and event notifications are not signaled until the device is polled."},
    {pf_inDownloadSkipped, "DI_DOWNLOADSKIPPED - The parameters of the effect were successfully updated, but the "
                           "effect could not be downloaded because the device was not acquired in exclusive mode."},
    {pf_inEffectRestarted, "DI_EFFECTRESTARTED - The effect was stopped, the parameters were updated, and the "
                           "effect was restarted."},
    {pf_inTruncated, "DI_TRUNCATED - The parameters of the effect were successfully updated, but some of them "
                     "were beyond the capabilities of the device and were truncated to the nearest supported value."},
    {pf_inSettingsNotSaved, "DI_SETTINGSNOTSAVED - The action map was applied to the device, but the settings "
                            "could not be saved."},
    {pf_inTruncatedAndRestarted, "DI_TRUNCATEDANDRESTARTED - Equal to DI_EFFECTRESTARTED | DI_TRUNCATED."},
    {pf_inWriteProtect, "DI_WRITEPROTECT - A success code indicating that settings cannot be modified."},
    {pf_inOldVersion, "DIERR_OLDDIRECTINPUTVERSION - The application requires a newer version of DirectInput."},
    {pf_inBetaVersion, "DIERR_BETADIRECTINPUTVERSION - The application was written for an unsupported prerelease "
                       "version of DirectInput."},
    {pf_inAlreadyInitialized, "DIERR_ALREADYINITIALIZED - This object is already initialized."},
    {pf_inAcquired, "DIERR_ACQUIRED - The operation cannot be performed while the device is acquired."},
    {pf_inInputLost, "DIERR_INPUTLOST - Access to the input device has been lost. It must be reacquired."},
    {pf_inInvalidParam, "DIERR_INVALIDPARAM - An invalid parameter was passed to the returning function, or the "
                        "object was not in a state that permitted the function to be called."},
    {pf_inBadDriverVersion, "DIERR_BADDRIVERVER - The object could not be created due to an incompatible driver "
                            "version or mismatched or incomplete driver components."},
    {pf_inNotInitialized, "DIERR_NOTINITIALIZED - The object has not been initialized."},
    {pf_inBadHandle, "E_HANDLE - The window handle is not a valid top-level window that belongs to the process."},
    {pf_inNotAcquired, "DIERR_NOTACQUIRED - The operation cannot be performed unless the device is acquired."},
    {pf_inOutOfMemory, "DIERR_OUTOFMEMORY - The DirectInput subsystem could not allocate sufficient memory to "
                       "complete the call."},
    {pf_inHandleExists, "DIERR_HANDLEEXISTS - The device already has an event notification associated with it, "
                        "or another application has a higher priority level, preventing this call from succeeding."},
    {pf_inReportFull, "DIERR_REPORTFULL - More information was requested to be sent than can be sent to the "
                      "device."},
    {pf_inMapFileFail, "DIERR_MAPFILEFAIL - An error has occurred either reading the vendor-supplied "
                       "action-mapping file for the device or reading or writing the user configuration mapping "
                       "file for the device."},
    {pf_inNotFound, "DIERR_NOTFOUND - The requested object does not exist."},
    {pf_inUnplugged, "DIERR_UNPLUGGED - The operation could not be completed because the device is not plugged "
                     "in."},
    {pf_inNotExclusiveAcquired, "DIERR_NOTEXCLUSIVEACQUIRED - The operation cannot be performed unless the "
                                "device is acquired in exclusive mode."},
    {pf_inNotDownloaded, "DIERR_NOTDOWNLOADED - The effect is not downloaded."},
    {pf_inNotBuffered, "DIERR_NOTBUFFERED - The device is not buffered. Set the buffer size property to enable "
                       "buffering."},
    {pf_inMoreData, "DIERR_MOREDATA - Not all the requested information fit into the buffer."},
    {pf_inIncompleteEffect, "DIERR_INCOMPLETEEFFECT - The effect could not be downloaded because essential "
                            "information is missing."},
    {pf_inHasEffects, "DIERR_HASEFFECTS - The device cannot be reinitialized because effects are attached to it."},
    {pf_inEffectPlaying, "DIERR_EFFECTPLAYING - The parameters were updated in memory but were not downloaded to "
                         "the device because the device does not support updating an effect while it is still "
                         "playing."},
    {pf_inDeviceFull, "DIERR_DEVICEFULL - The device is full."},
    {pf_inGeneric, "DIERR_GENERIC - An undetermined error occurred inside the DirectInput subsystem."},
    {pf_inNoAggregation, "DIERR_NOAGGREGATION - This object does not support aggregation."},
    {pf_inDeviceNotRegistered, "DIERR_DEVICENOTREG - The device or device instance is not registered with "
                               "DirectInput."},
    {pf_inBadPointer, "E_POINTER - An invalid pointer, usually null, was passed as a parameter."},
    {pf_inPending, "E_PENDING - Data is not yet available."},
    {pf_inUnsupported, "DIERR_UNSUPPORTED - The function called is not supported at this time."},
    {pf_inNoInterface, "DIERR_NOINTERFACE - The object does not support the specified interface."},
};

// These texts are plain sentences without a leading symbolic name, so code that expects a name
// before " - " would find none here. Each row describes a failure; there is none for success, so
// test the result first and ask for a text only afterwards.
const resultText audioTexts[] = {
    {pf_audioFileNotFound, "File not found."},
    {pf_audioFileBad, "Error loading file."},
    {pf_audioFormat, "Unsupported file or audio format."},
    {pf_audioInvalidHandle, "An invalid object handle was used."},
    {pf_audioInvalidParam, "An invalid parameter was passed to this function."},
    {pf_audioMemory, "Not enough memory or resources."},
    {pf_audioOutputInit, "Error initializing output device."},
    {pf_audioChannelStolen, "The specified channel has been reused to play another sound."},
    {pf_audioUninitialized, "This command failed because the sound system was not initialized."},
    {pf_audioInitialized, "Cannot call this command after the sound system has been initialized."},
    {pf_audioChannelAlloc, "Error trying to allocate a channel."},
    {pf_audioNeeds3D, "Tried to call a command on a 2d sound when the command was meant for 3d sound."},
    {pf_audioNotReady, "Operation could not be performed because specified sound is not ready."},
    {pf_audioOutputFormat, "The sound device does not support the minimum features needed for this sound system "
                           "(16bit stereo output)."},
    {pf_audioFilterCreate, "Error creating an effect filter unit."},
    {pf_audioInternal, "An error occurred that wasn't supposed to."},
};

// Taking the table as a reference to an array keeps its length in the type: n is deduced, 16 for
// audioTexts, and the loop below visits exactly the rows written. Rows can therefore be added or
// removed without a count to update. A plain pointer parameter would lose the length, and the
// range-based loop would not compile.
template <std::size_t n>
const char* find(const resultText (&table)[n], long code)
{
    // Rows are tried from the top, so if two carried the same value the upper one would win and
    // the lower one could never be returned. Order has no other effect, as the table need not be
    // sorted.
    for (const resultText& entry : table)
    {
        // The pointer leads to a string literal, which lives as long as the program: callers may
        // keep it but must not free or change it.
        if (entry.code == code)
            return entry.text;
    }
    // Null rather than a stock phrase lets the caller choose its own wording for an unlisted code,
    // but it must be checked for before the result is printed or put into a std::string.
    return nullptr;
}
}

// The caller has to pick the function that fits the layer, since a number does not tell where it
// came from. Separate tables let one value have a different text in each layer.
const char* pf_graphicsResultText(long result) { return find(graphicsTexts, result); }
// pf_inOk has no row under its name, so this is meant for results already known to be something
// else.
const char* pf_inputResultText(long result) { return find(inputTexts, result); }
// Takes an int, unlike the other two; it widens to long with its sign and value kept, so negative
// codes compare correctly.
const char* pf_audioResultText(int result) { return find(audioTexts, result); }
