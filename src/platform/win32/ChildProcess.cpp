#include "platform/ChildProcess.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/win32/CommandLine.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

using win32::Handle;

// The exit code with which Terminate ends a program; also what Ctrl+C leaves.
constexpr DWORD kEndedFromOutside = 0xC000013A;

// Exit codes of the form 0xCnnnnnnn are the exception that ended a program that crashed.
bool IsCrash(DWORD code) { return (code >> 28) == 0xC; }

// An inheritable copy of one of our standard handles for the child; none when we have none.
Handle InheritableCopy(HANDLE handle) {
  HANDLE copy = nullptr;
  if (!handle || handle == INVALID_HANDLE_VALUE ||
      !::DuplicateHandle(::GetCurrentProcess(), handle, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return {};
  return Handle(copy);
}

// A pipe from the child: the write end is inheritable, the read end stays ours. Both empty when
// the pipe is not wanted.
bool OpenPipe(bool wanted, Handle& readEnd, Handle& writeEnd, std::string& error) {
  if (!wanted) return true;
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!::CreatePipe(&read, &write, &inheritable, 0)) {
    error = "cannot create a pipe: " + win32::SystemMessage(::GetLastError());
    return false;
  }
  readEnd.Reset(read);
  writeEnd.Reset(write);
  ::SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  return true;
}

// Appends what can be read now from a pipe, without waiting for more.
void Drain(const Handle& pipe, std::string& pending) {
  if (!pipe) return;
  char buffer[4096];
  for (;;) {
    DWORD available = 0, n = 0;
    if (!::PeekNamedPipe(pipe.get(), nullptr, 0, nullptr, &available, nullptr) || available == 0) break;
    if (!::ReadFile(pipe.get(), buffer, std::min<DWORD>(available, sizeof buffer), &n, nullptr) || n == 0) break;
    pending.append(buffer, n);
  }
}

}  // namespace

struct ChildProcess::Native {
  Handle process;
  Handle job;        // the program and what it starts, so that Terminate reaches them all
  Handle errorPipe;  // read ends
  Handle outputPipe;
};

ChildProcess::ChildProcess() = default;

// The handles close; the program, when it still runs, goes on (the job does not end it).
ChildProcess::~ChildProcess() = default;

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options,
                         std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::string pipeError;
  Handle errorRead, errorWrite, outputRead, outputWrite;
  if (!OpenPipe(options.captureErrorOutput, errorRead, errorWrite, pipeError) ||
      !OpenPipe(options.captureOutput, outputRead, outputWrite, pipeError))
    return fail(pipeError);
  const Handle input = InheritableCopy(::GetStdHandle(STD_INPUT_HANDLE));
  const Handle errors = options.captureErrorOutput ? Handle() : InheritableCopy(::GetStdHandle(STD_ERROR_HANDLE));
  const HANDLE errorTarget = options.captureErrorOutput ? errorWrite.get() : errors.get();
  const Handle output = options.captureOutput || options.outputToErrorStream
                            ? Handle()
                            : InheritableCopy(::GetStdHandle(STD_OUTPUT_HANDLE));
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input.get();
  startup.StartupInfo.hStdOutput = options.captureOutput         ? outputWrite.get()
                                   : options.outputToErrorStream ? errorTarget
                                                                 : output.get();
  startup.StartupInfo.hStdError = errorTarget;
  // Only these handles pass to the program: not the pipes of programs that other threads start.
  std::vector<HANDLE> inherited;
  for (const HANDLE h : {startup.StartupInfo.hStdInput, startup.StartupInfo.hStdOutput, startup.StartupInfo.hStdError})
    if (h && std::find(inherited.begin(), inherited.end(), h) == inherited.end()) inherited.push_back(h);
  SIZE_T attributesSize = 0;
  ::InitializeProcThreadAttributeList(nullptr, 1, 0, &attributesSize);
  std::vector<unsigned char> attributes(attributesSize);
  auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  const bool listed =
      ::InitializeProcThreadAttributeList(list, 1, 0, &attributesSize) &&
      (inherited.empty() || ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                                        inherited.size() * sizeof(HANDLE), nullptr, nullptr));
  if (listed) startup.lpAttributeList = list;

  // Its own process group keeps our Ctrl+C from it; the job is joined before it runs a single step.
  const DWORD flags = CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_PROCESS_GROUP |
                      CREATE_DEFAULT_ERROR_MODE | (listed ? EXTENDED_STARTUPINFO_PRESENT : 0);
  std::wstring commandLine = win32::CommandLine(program, args);
  const std::wstring application = win32::WidePath(program);
  const std::wstring folder = options.workingFolder.empty() ? std::wstring() : win32::WidePath(options.workingFolder);
  PROCESS_INFORMATION created{};
  const BOOL started = ::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, flags, nullptr,
                                        folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &created);
  const DWORD startError = ::GetLastError();
  if (listed) ::DeleteProcThreadAttributeList(list);
  if (!started) return fail(win32::SystemMessage(startError));

  native_ = std::make_unique<Native>();
  native_->process.Reset(created.hProcess);
  const Handle thread(created.hThread);
  native_->job.Reset(::CreateJobObjectW(nullptr, nullptr));
  // Where we run inside a job that allows no other, Terminate reaches the program alone.
  if (native_->job && !::AssignProcessToJobObject(native_->job.get(), created.hProcess)) native_->job.Reset();
  // Best effort: where the system refuses, it runs at normal priority.
  if (options.higherPriority) ::SetPriorityClass(created.hProcess, ABOVE_NORMAL_PRIORITY_CLASS);
  ::ResumeThread(thread.get());
  native_->errorPipe = std::move(errorRead);
  native_->outputPipe = std::move(outputRead);
  running_ = true;
  return true;
}

bool ChildProcess::IsRunning() {
  if (!running_) return false;
  if (::WaitForSingleObject(native_->process.get(), 0) == WAIT_TIMEOUT) return true;
  running_ = false;
  DWORD code = 0;
  ::GetExitCodeProcess(native_->process.get(), &code);
  exitCode_ = IsCrash(code) ? 0 : static_cast<int>(code);
  endSignal_ = IsCrash(code) ? static_cast<int>(code) : 0;
  return false;
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds wait) {
  if (!IsRunning()) return true;
  ::WaitForSingleObject(native_->process.get(), static_cast<DWORD>(wait.count()));
  return !IsRunning();
}

void ChildProcess::Terminate() {
  if (!IsRunning()) return;
  if (!native_->job || !::TerminateJobObject(native_->job.get(), kEndedFromOutside))
    ::TerminateProcess(native_->process.get(), kEndedFromOutside);
  ::WaitForSingleObject(native_->process.get(), INFINITE);
  running_ = false;
  exitCode_ = 0;
  endSignal_ = static_cast<int>(kEndedFromOutside);
}

std::vector<std::string> ChildProcess::ReadErrorLines() {
  if (!native_ || !native_->errorPipe) return {};
  const bool ended = !IsRunning();
  Drain(native_->errorPipe, pendingError_);
  return TakeLines(pendingError_, ended);
}

std::vector<std::string> ChildProcess::ReadOutputLines() {
  if (!native_ || !native_->outputPipe) return {};
  const bool ended = !IsRunning();
  Drain(native_->outputPipe, pendingOutput_);
  return TakeLines(pendingOutput_, ended);
}

std::string DescribeSignal(int signal) {
  const auto code = static_cast<DWORD>(signal);
  const char* what = nullptr;
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: what = "access violation"; break;
    case EXCEPTION_STACK_OVERFLOW: what = "stack overflow"; break;
    case EXCEPTION_INT_DIVIDE_BY_ZERO: what = "integer division by zero"; break;
    case EXCEPTION_ILLEGAL_INSTRUCTION: what = "illegal instruction"; break;
    case EXCEPTION_PRIV_INSTRUCTION: what = "privileged instruction"; break;
    case EXCEPTION_IN_PAGE_ERROR: what = "page could not be read"; break;
    case 0xC0000374: what = "heap corruption"; break;
    case 0xC0000409: what = "stack buffer overrun or abort"; break;
    case 0xC0000135: what = "a library it needs was not found"; break;
    case 0xC0000139: what = "an entry point it needs was not found"; break;
    case kEndedFromOutside: what = "ended from outside"; break;
    default: break;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return std::string("exception ") + hex + (what ? std::string(" (") + what + ")" : std::string());
}

}  // namespace ordwell::platform
