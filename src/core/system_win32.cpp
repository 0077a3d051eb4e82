/*
 * Starts programs, documents and folders through the Windows shell, and reads resources built into
 * the executable. The public calls fill a launch, which shell_execute passes to start; the process
 * handle comes back from there and is waited on only if the launch asks for it. Failures go
 * through report_failure, which reads the thread's last error and so must run right after the call
 * that failed.
 */
#include "core/system.h"

#include "platform/com.h"

#include <shellapi.h>

#include "core/log.h"
#include "core/path.h"
#include "core/text.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace tarnel {
namespace {

constexpr int CUSTOM_RESOURCE_TYPE = 100;

// Never the bare name, which the shell would look for in the current folder first.
std::u16string locate(std::u16string_view program) {
  if (program.find_first_of(u"\\/") != program.npos) return std::u16string(program);
  if (program == u"explorer.exe") return join_path(windows_folder(), program);
  if (program == u"iexplore.exe") {
    return join_path(environment_variable(u"ProgramFiles"), u"Internet Explorer\\iexplore.exe");
  }
  // "cmd" gives cmd.exe in the system folder; a name with a dot, such as "a.msc", keeps its own
  // extension.
  return join_path(system_folder(), program).append(contains(program, u".") ? u"" : u".exe");
}

struct launch {
  const wchar_t* verb;
  std::u16string file;
  std::u16string parameters;
  int show;
  wait_mode wait;
};

std::uint32_t report_failure(const launch& what) {
  // 0 and 1 are how started programs report success.
  const DWORD cause = GetLastError();
  // A last error of 0 or 1 becomes ERROR_OPEN_FAILED (110), while 5 stays 5.
  const DWORD code = cause > 1 ? cause : ERROR_OPEN_FAILED;
  print_error(code, what.file);
  return code;
}

// Returns 0 or the error. The apartment ends here, since a thread that waits inside one leaves the
// shell's hidden windows unanswered, and with them every broadcast.
std::uint32_t start(const launch& what, unique_handle& process) {
  const com_scope com{COINIT_APARTMENTTHREADED};
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof(request);
  // The first flag asks for a process handle, which then has to be closed here. The second keeps
  // the call from returning before the launch is complete, as the apartment ends with this
  // function.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_DDEWAIT;
  // Nobody may be there to dismiss an error box about a hidden program.
  if (what.show == SW_HIDE) request.fMask |= SEE_MASK_FLAG_NO_UI;
  request.lpVerb = what.verb;
  request.lpFile = wide(what.file);
  request.lpParameters = what.parameters.empty() ? nullptr : wide(what.parameters);
  request.nShow = what.show;
  if (!ShellExecuteExW(&request)) return report_failure(what);
  // Null even on success when no new process was started, as when a running program takes the
  // document.
  process.reset(request.hProcess);
  return 0;
}

std::uint32_t shell_execute(const launch& what) {
  unique_handle process;
  if (const std::uint32_t failure = start(what, process)) return failure;
  if (what.wait == wait_mode::no_wait) return 0;
  DWORD exit_code = 0;
  if (!process || WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.get(), &exit_code)) {
    return report_failure(what);
  }
  return exit_code;
}

}  // namespace

std::uint32_t run_command(std::u16string_view program, std::u16string_view parameters, int show,
                          wait_mode wait) {
  log_con("Run(%ws,%ws,%d,%d)\n", program, parameters, show, wait);
  if (program == u"open") {
    // The document takes the place of the file and bypasses locate; the caller's show and wait are
    // not used.
    return shell_execute(
        {L"open", std::u16string(parameters), {}, SW_SHOWNORMAL, wait_mode::no_wait});
  }
  return shell_execute({nullptr, locate(program), std::u16string(parameters), show, wait});
}

void run_user_command(std::u16string_view command) {
  if (command.empty()) return;
  run_command(u"cmd", format_text(u" /c %s", command), SW_HIDE, wait_mode::no_wait);
}

void explore_folder(std::u16string_view folder) {
  shell_execute({L"explore", full_path(folder), {}, SW_SHOW, wait_mode::no_wait});
}

std::string_view get_resource(int id) {
  const HRSRC resource =
      FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(CUSTOM_RESOURCE_TYPE));
  if (!resource) {
    log_err("ERROR in get_resource(): failed FindResource(%d)\n", id);
    return {};
  }
  // The view points into the loaded executable, so nothing is copied or freed.
  return {static_cast<const char*>(LockResource(LoadResource(nullptr, resource))),
          SizeofResource(nullptr, resource)};
}

}  // namespace tarnel
