// The installer's real platform calls.
#include "installer_calls.h"

InstallerCalls& RealInstallerCalls()
{
    static InstallerCalls calls{RealServiceApi(), RealInstallSpooler(), RealOsInfo()};
    return calls;
}
