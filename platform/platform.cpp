/*
 * Picks the Platform in use: the one installed by SetPlatform if any, else a desktop instance
 * built on first use. SetPlatform stores just the pointer; the caller owns the object.
 */
#include "platform.h"

namespace riredudod {

namespace {

Platform& DesktopPlatform()
{
    static Platform desktop;
    return desktop;
}

Platform*& InstalledPlatform()
{
    static Platform* installed = nullptr;
    return installed;
}

} // namespace

Platform::~Platform() = default;

Platform& CurrentPlatform()
{
    Platform* installed = InstalledPlatform();
    return installed ? *installed : DesktopPlatform();
}

Platform* SetPlatform(Platform* platform)
{
    Platform* previous = InstalledPlatform();
    InstalledPlatform() = platform;
    return previous;
}

} // namespace riredudod
