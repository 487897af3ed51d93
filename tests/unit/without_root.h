// Runs a piece of a test in a child process that is not the super-user, so that file
// permissions bind even when the tests run as root (as CI does).
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

struct UserIds {
  uid_t uid;
  gid_t gid;
};

// Who the child of RunWithoutRoot runs as: the user "nobody" when the tests run as
// root (Debian's 65534 when the name is unknown), else the user running them.
inline UserIds ChildUser() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? UserIds{nobody->pw_uid, nobody->pw_gid} : UserIds{65534, 65534};
}

// Runs `body` in a child process as ChildUser(); returns the child's exit status: 0
// when every check in it passed, 1 when one failed, 2 when root could not be dropped,
// -1 when the child did not end normally.
inline int RunWithoutRoot(const std::function<void()>& body) {
  const UserIds user = ChildUser();
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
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
