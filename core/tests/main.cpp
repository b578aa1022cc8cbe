// core's tests: their database needs the procedures of core, of admin (the security service's)
// and of billing (the concept values the system service reads), not those of every subsystem.
#include <gtest/gtest.h>

#include "prueba.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zv::prueba::cargar_solo({QStringLiteral("core"), QStringLiteral("admin"), QStringLiteral("billing")});
    return RUN_ALL_TESTS();
}
