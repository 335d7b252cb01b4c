/*
 * Checks how the start of a login session is found: from the user's latest console login, or else
 * from the boot time. The fixture writes real accounting records to a file in a temporary folder
 * and points the code at it through an environment variable, so the machine's own logins play no
 * part.
 */
#include "TavraKit/LoginSession.hpp"

#include "TestSupport/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utmpx.h>

using namespace tavras;

namespace {

struct Login {
    short type;
    char const* line;
    char const* user;
    long seconds;
    long microseconds;
};

// An accounting file of its own, named by the setting for the test's span.
class AccountingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.path() / "utmpx";
        // Leaves an empty file in place before records are put into it.
        std::ofstream(m_file).flush();
        ::setenv("TAVRAS_UTMPX_FILE", m_file.c_str(), 1);
    }
    // The environment belongs to the whole process, so a variable left set would point later tests
    // at a folder that is gone.
    void TearDown() override { ::unsetenv("TAVRAS_UTMPX_FILE"); }

    void write(std::vector<Login> const& logins)
    {
        ASSERT_EQ(::utmpxname(m_file.c_str()), 0);
        ::setutxent();
        int id = 0;
        for (auto const& login : logins) {
            struct utmpx record;
            std::memset(&record, 0, sizeof record);
            record.ut_type = login.type;
            // `pututxline` replaces a record with a matching id, so each row gets its own number;
            // otherwise several logins of one user could not stand side by side.
            std::snprintf(record.ut_id, sizeof record.ut_id, "%d", ++id);
            std::strncpy(record.ut_line, login.line, sizeof record.ut_line);
            std::strncpy(record.ut_user, login.user, sizeof record.ut_user);
            record.ut_tv.tv_sec = static_cast<decltype(record.ut_tv.tv_sec)>(login.seconds);
            record.ut_tv.tv_usec = static_cast<decltype(record.ut_tv.tv_usec)>(login.microseconds);
            ASSERT_NE(::pututxline(&record), nullptr);
        }
        ::endutxent();
    }

    test::TemporaryFolder m_folder;
    std::filesystem::path m_file;
};

}

TEST_F(AccountingFile, LatestConsoleLoginOfTheUser)
{
    // Only the first two rows fit ada, and the later one wins, with 500'000 microseconds read as
    // half a second. The rows at 1'700'009'000 are newer but differ in user, line or record type.
    write({
        { USER_PROCESS, "console", "ada", 1'700'000'000, 250'000 },
        { USER_PROCESS, "console", "ada", 1'700'000'500, 500'000 },
        { USER_PROCESS, "console", "bob", 1'700'009'000, 0 },
        { USER_PROCESS, "ttys001", "ada", 1'700'009'000, 0 },
        { DEAD_PROCESS, "console", "ada", 1'700'009'000, 0 },
        { LOGIN_PROCESS, "console", "ada", 1'700'009'000, 0 },
    });
    EXPECT_EQ(LoginSession::consoleLogin("ada"), platform::Date::fromUnixTime(1'700'000'500.5));
    EXPECT_EQ(LoginSession::consoleLogin("bob"), platform::Date::fromUnixTime(1'700'009'000));
    EXPECT_EQ(LoginSession::consoleLogin("carol"), std::nullopt);
    EXPECT_EQ(LoginSession::began("ada"), platform::Date::fromUnixTime(1'700'000'500.5));
}

TEST_F(AccountingFile, NoLoginFallsBackToTheBootTime)
{
    ::setenv("TAVRAS_UTMPX_FILE", (m_folder.path() / "missing").c_str(), 1);
    // An accounting file that does not exist means no login, not an error.
    EXPECT_EQ(LoginSession::consoleLogin("ada"), std::nullopt);
    auto const boot = LoginSession::bootTime();
    ASSERT_TRUE(boot);
    // `time` drops the fraction of the second, so one second is added to keep the bound above the
    // present.
    EXPECT_LT(boot->unixTime(), platform::Date::fromUnixTime(static_cast<double>(std::time(nullptr)) + 1).unixTime());
    EXPECT_EQ(LoginSession::began("ada"), boot);
}
