// Runs a piece of a test in a child process that is not the super-user, so that file
// permissions bind even when the tests run as root (as CI does).
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The user and group "nobody" of Debian.
constexpr uid_t kNobodyUid = 65534;
constexpr gid_t kNobodyGid = 65534;

// Runs `body` in a child process, as "nobody" when the tests run as root; returns the
// child's exit status: 0 when every check in it passed, 1 when one failed, 2 when root
// could not be dropped, -1 when the child did not end normally.
inline int RunWithoutRoot(const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyGid) != 0 || ::setuid(kNobodyUid) != 0)) {
      ::_exit(2);
    }
    // Dropping root makes a process undumpable, which would keep the sanitizers from
    // inspecting it.
    (void)::prctl(PR_SET_DUMPABLE, 1);
    body();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
