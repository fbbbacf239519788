// The determinism check built from optimised, unsanitised physics code: it
// must end in the same state hash as the test builds.
#include <cinttypes>
#include <cstdio>

#include "../determinismHash.h"
#include "../determinismScene.h"

int main()
{
    uint64_t hash = 0;
    if (!determinism::run(hash))
    {
        std::printf("scripted scene could not be built\n");
        return 1;
    }
    if (hash != determinism::expectedHash)
    {
        std::printf("state hash %016" PRIx64 ", expected %016" PRIx64 "\n", hash, determinism::expectedHash);
        return 1;
    }
    std::printf("state hash %016" PRIx64 " as expected\n", hash);
    return 0;
}
