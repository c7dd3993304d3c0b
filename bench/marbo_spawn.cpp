/*
 * Starts marbo as a child process, waits for it and turns what the kernel reports about that one
 * child into a MarboRun. Arguments and environment are built first; the working directory is
 * switched just around the spawn. A run that cannot be started or waited for returns the defaults,
 * with status -1.
 */
#include "bench/marbo_spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>

extern "C" char** environ;

namespace bench {

MarboRun RunMarbo(const std::string& bin, const std::filesystem::path& folder,
                  const std::vector<std::string>& args) {
  std::vector<std::string> all{bin + "/marbo"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, so `all` must not grow or change until the
  // spawn is done.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // rfind from position 0 gives 0 when the entry starts with the prefix: "DISPLAY=:0" gives 0
    // and is dropped.
    if (v.rfind("DISPLAY=", 0) && v.rfind("WAYLAND_DISPLAY=", 0) && v.rfind("QT_QPA_PLATFORM=", 0))
      environment.push_back(v);
  }
  std::vector<char*> envp;
  for (std::string& v : environment) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::filesystem::path was = std::filesystem::current_path();
  // The child inherits this directory, so a relative `bin` is looked up from `folder`.
  std::filesystem::current_path(folder);
  MarboRun run;
  pid_t pid = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  std::filesystem::current_path(was);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return run;
  int status = 0;
  rusage r{};
  if (wait4(pid, &status, 0, &r) != pid) return run;
  run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  run.cpu = static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
            static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  run.peakKb = r.ru_maxrss;
  // A child ended by a signal gets -1 here, with its times and memory still filled in.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace bench
