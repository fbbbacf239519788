#pragma once

// Result codes of the platform layer's graphics, input and audio calls, so a
// failed call can be handed straight to d3dFailed, diFailed or fmodFailed
// (c_logger.h), which log the code's text.

// Graphics (d3dFailed): negative is a failure, 0 success, positive a success
// worth a Warning.
enum pf_graphicsResult : long
{
    pf_gfxOk = 0,
    pf_gfxNoAutogen = 1, // created, but its mipmaps are not generated
    pf_gfxUnsupportedTextureFilter = -1,
    pf_gfxUnsupportedFactorValue = -2,
    pf_gfxNotFound = -3,
    pf_gfxNotAvailable = -4,
    pf_gfxMoreData = -5,
    pf_gfxInvalidDevice = -6,
    pf_gfxInvalidCall = -7,
    pf_gfxDriverInvalidCall = -8,
    pf_gfxDriverInternalError = -9,
    pf_gfxDeviceNotReset = -10,
    pf_gfxDeviceLost = -11,
    pf_gfxConflictingTexturePalette = -12,
    pf_gfxConflictingRenderState = -13,
    pf_gfxConflictingTextureFilter = -14,
    pf_gfxWrongTextureFormat = -15,
    pf_gfxUnsupportedColorOperation = -16,
    pf_gfxUnsupportedColorArg = -17,
    pf_gfxUnsupportedAlphaOperation = -18,
    pf_gfxUnsupportedAlphaArg = -19,
    pf_gfxTooManyOperations = -20,
    pf_gfxWasStillDrawing = -21,
    pf_gfxOutOfVideoMemory = -22,
    pf_gfxInvalidArg = -23,
    pf_gfxOutOfMemory = -24,
    pf_gfxNotImplemented = -25,
    pf_gfxNoInterface = -26,
    pf_gfxFail = -27
};

// Input (diFailed): negative is a failure, 0 success, positive a success
// worth a Warning.
enum pf_inputResult : long
{
    pf_inOk = 0,
    pf_inBufferOverflow = 1,
    pf_inPolledDevice = 2,
    pf_inDownloadSkipped = 3,
    pf_inEffectRestarted = 4,
    pf_inTruncated = 8,
    pf_inSettingsNotSaved = 11,
    pf_inTruncatedAndRestarted = 12,
    pf_inWriteProtect = 19,
    pf_inOldVersion = -1,
    pf_inBetaVersion = -2,
    pf_inAlreadyInitialized = -3,
    pf_inAcquired = -4,
    pf_inInputLost = -5,
    pf_inInvalidParam = -6,
    pf_inBadDriverVersion = -7,
    pf_inNotInitialized = -8,
    pf_inBadHandle = -9,
    pf_inNotAcquired = -10,
    pf_inOutOfMemory = -11,
    pf_inHandleExists = -12,
    pf_inAccessDenied = pf_inHandleExists, // one value, as another program holding the device
    pf_inReportFull = -13,
    pf_inMapFileFail = -14,
    pf_inNotFound = -15,
    pf_inUnplugged = -16,
    pf_inNotExclusiveAcquired = -17,
    pf_inNotDownloaded = -18,
    pf_inNotBuffered = -19,
    pf_inMoreData = -20,
    pf_inIncompleteEffect = -21,
    pf_inHasEffects = -22,
    pf_inEffectPlaying = -23,
    pf_inDeviceFull = -24,
    pf_inGeneric = -25,
    pf_inNoAggregation = -26,
    pf_inDeviceNotRegistered = -27,
    pf_inBadPointer = -28,
    pf_inPending = -29,
    pf_inUnsupported = -30,
    pf_inNoInterface = -31
};

// Audio (fmodFailed): 0 success, anything else a failure.
enum pf_audioResult : int
{
    pf_audioOk = 0,
    pf_audioFileNotFound = 1,
    pf_audioFileBad = 2,
    pf_audioFormat = 3,
    pf_audioInvalidHandle = 4,
    pf_audioInvalidParam = 5,
    pf_audioMemory = 6,
    pf_audioOutputInit = 7,
    pf_audioChannelStolen = 8,
    pf_audioUninitialized = 9,
    pf_audioInitialized = 10,
    pf_audioChannelAlloc = 11,
    pf_audioNeeds3D = 12,
    pf_audioNotReady = 13,
    pf_audioOutputFormat = 14,
    pf_audioFilterCreate = 15,
    pf_audioInternal = 16
};

// The text logged for a code ("SYMBOL - description"); null for a code
// outside the tables.
const char* pf_graphicsResultText(long result);
const char* pf_inputResultText(long result);
const char* pf_audioResultText(int result);
