/*
 * Compares the reported version with the first two numbers of the kernel release from uname;
 * IstVistaOderNeuer must hold exactly when the first exceeds 5.
 */
#include "frame/core/Systemversion.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

TEST(Systemversion, VersionKommtVomSystem)
{
    utsname system{};
    ASSERT_EQ(::uname(&system), 0);
    int haupt = 0;
    int neben = 0;
    ASSERT_EQ(std::sscanf(system.release, "%d.%d", &haupt, &neben), 2);

    const Versionsinfo info = VersionsinfoLesen();
    EXPECT_FALSE(info.Betriebssystem.isEmpty());
    EXPECT_EQ(info.Hauptversion, haupt);
    EXPECT_EQ(info.Nebenversion, neben);
    EXPECT_EQ(IstVistaOderNeuer(), haupt > 5);
}
