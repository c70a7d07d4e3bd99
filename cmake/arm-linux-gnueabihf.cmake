# Cross build for 32-bit ARM (Raspberry Pi OS armhf); tests run under QEMU.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(cross_triple arm-linux-gnueabihf)
set(cross_emulator qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
