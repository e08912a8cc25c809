#include "engine/core/Log.h"

int main() {
    globe::Log::Info("globe-ar starting");
    return 0;
}
