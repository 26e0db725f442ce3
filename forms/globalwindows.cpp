#include "globalwindows.h"

#include "info.h"
#include "profile.h"
#include "riredudodmain.h"
#include "statistik.h"
#include "uhelp.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QtGlobal>

// Pictures compiled into a static library are registered by hand.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

TRiredudod* FRiredudod = nullptr;
TFPStatistik* FPStatistik = nullptr;
TFProfile* FProfile = nullptr;
TFInfo* FInfo = nullptr;
TFPrint* FPrint = nullptr;
TFHelp* FHelp = nullptr;
TFMeteo* FMeteo = nullptr;
TFNav* FNav = nullptr;

namespace riredudod {

namespace {
template <typename Window>
void Destroy(Window*& window)
{
    delete window;
    window = nullptr;
}
} // namespace

void CreateWindows()
{
    RegisterPictures();
    try {
        FRiredudod = new TRiredudod();
        FPStatistik = new TFPStatistik();
        FProfile = new TFProfile();
        FInfo = new TFInfo();
        FPrint = new TFPrint();
        FHelp = new TFHelp();
        FMeteo = new TFMeteo();
        FNav = new TFNav();
    } catch (...) {
        DestroyWindows();
        throw;
    }
}

void StartUp()
{
    CreateWindows();
    if (FRiredudod->Engine)
        FRiredudod->StartProfile();
}

void DestroyWindows()
{
    Destroy(FNav);
    Destroy(FMeteo);
    Destroy(FHelp);
    Destroy(FPrint);
    Destroy(FInfo);
    Destroy(FProfile);
    Destroy(FPStatistik);
    Destroy(FRiredudod);
}

} // namespace riredudod
