#include "tool_main.h"

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return RunAssetSteps({});
}
