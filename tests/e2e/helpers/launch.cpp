// launch.exe EXIT-FILE COMMAND-LINE: runs a command line exactly as given and writes its exit code
// to a file, because only 8 of the 32 bits reach Linux. Ending the launcher ends the program.
#include <windows.h>

#include <cstdio>

namespace {

void tie_to_this_process(HANDLE process) {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  AssignProcessToJobObject(job, process);
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 3) return 2;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(nullptr, arguments[2], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &child)) {
    std::printf("The program did not start: error %lu\n", GetLastError());
    return 1;
  }
  tie_to_this_process(child.hProcess);
  WaitForSingleObject(child.hProcess, INFINITE);

  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  std::FILE* const file = _wfopen(arguments[1], L"w");
  if (!file) return 1;
  std::fprintf(file, "%lu", code);
  return std::fclose(file);
}
