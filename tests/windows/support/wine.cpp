#include "wine.h"

#ifdef _WIN32
#include <windows.h>
#endif

bool Unter_Wine() {
#ifdef _WIN32
    // Wine's ntdll exports its version; Windows' own does not.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
