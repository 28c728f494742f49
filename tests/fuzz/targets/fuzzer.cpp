#include "fuzz/doors.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// One libFuzzer target for each door, which the build names in SALIENT_FUZZ_DOOR. Whatever the door reports is a
// finding, just as a crash is.

extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    // A refused input is the usual case here, and its warnings would drown the fuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;*.critical=true");
    static QCoreApplication application(*p_argc, *p_argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    const QStringList faults = SALIENT_FUZZ_DOOR(QByteArray(reinterpret_cast<const char*>(p_data), qsizetype(p_size)));
    if (!faults.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faults.join('\n')));
        std::abort();
    }
    return 0;
}
