#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "records/records.h"
#include "records/storage.h"

// What the transfer tests that kill a run or change a payer share.
namespace transfer_test {

using namespace t4e;

// Runs `work` in a child process and kills it `delayUs` after it has begun (it
// calls `began`); true when it was killed rather than done.
inline bool killDuring(const std::function<void(const std::function<void()>& began)>& work, useconds_t delayUs) {
  int ends[2];
  if (pipe(ends) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    bool told = false;
    work([&] {
      if (!told && write(ends[1], "x", 1) == 1) told = true;
    });
    _exit(0);
  }
  char started = 0;
  const bool began = read(ends[0], &started, 1) == 1;
  close(ends[0]);
  close(ends[1]);
  if (began) usleep(delayUs);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status);
}

// Gives the payer `number` of `payerFile` the identifier `id`.
inline void setIdentifier(const QString& payerFile, int32_t number, const QString& id) {
  Session s;
  File<Payer> p(s, payerFile);
  ASSERT_TRUE(p.open().ok());
  ASSERT_TRUE(p.fetchByAutoNumber(number).ok());
  p->USER_ID = id;
  ASSERT_TRUE(p.update().ok());
}

}  // namespace transfer_test
