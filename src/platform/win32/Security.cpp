/*
 * Answers from Win32 security descriptors and the process token who owns an object and who may
 * change it. IsCurrentUser settles identity for the whole file: IsTrusted widens it for
 * WhyNotPrivate, and OwnedByAnotherUser negates it. The owner and access list pointers that
 * Windows hands out lie inside the descriptor, so each descriptor is held until the last use of
 * them. A descriptor that cannot be read yields the refusing answer: another user's, not granted,
 * or a reason.
 */
#include "platform/win32/Security.h"

#include <aclapi.h>

#include <memory>
#include <vector>

#include "platform/win32/Wide.h"

namespace ordwell::platform::win32 {
namespace {

// A token information block of the current process, e.g. TokenUser or TokenOwner.
std::vector<unsigned char> TokenInformation(TOKEN_INFORMATION_CLASS kind) {
  // Returned as one block because the SID pointers in it point into the same block. Moving the
  // vector keeps its memory, so they stay valid. The first call only measures; empty means
  // failure.
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  const Handle token(raw);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), kind, nullptr, 0, &size);
  std::vector<unsigned char> block(size);
  if (size == 0 || !::GetTokenInformation(token.get(), kind, block.data(), size, &size)) return {};
  return block;
}

struct LocalFreer {
  void operator()(void* memory) const { ::LocalFree(memory); }
};
using SecurityDescriptor = std::unique_ptr<void, LocalFreer>;

bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) { return ::IsWellKnownSid(sid, type) != FALSE; }

// Those who may write into a user's private folder besides the user: the system itself, and the
// administrators, who may anyway.
bool IsTrusted(PSID sid) {
  return IsCurrentUser(sid) || IsWellKnown(sid, WinLocalSystemSid) || IsWellKnown(sid, WinBuiltinAdministratorsSid);
}

// WRITE_DAC and WRITE_OWNER count as writing, since their holder can grant himself the rest. The
// generic bits are listed because an entry may carry them unmapped.
constexpr DWORD kWriteRights =
    FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

}  // namespace

bool IsCurrentUser(PSID sid) {
  // Read once, at the first call, and kept for the life of the process; a failed read is kept too,
  // as an empty block that matches nobody.
  static const std::vector<unsigned char> user = TokenInformation(TokenUser);
  static const std::vector<unsigned char> owner = TokenInformation(TokenOwner);
  if (!sid || !::IsValidSid(sid)) return false;
  if (!user.empty() && ::EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid)) return true;
  return !owner.empty() && ::EqualSid(sid, reinterpret_cast<const TOKEN_OWNER*>(owner.data())->Owner);
}

bool OwnedByAnotherUser(HANDLE object, SE_OBJECT_TYPE type) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR raw = nullptr;
  if (::GetSecurityInfo(object, type, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr, &raw) !=
      ERROR_SUCCESS)
    return true;
  // Frees the block that owner points into, so it must outlive the comparison below.
  const SecurityDescriptor descriptor(raw);
  return owner && !IsCurrentUser(owner);
}

bool AccessGranted(const std::wstring& path, DWORD rights) {
  // AccessCheck rejects a descriptor without owner and group, so the access list alone would not
  // do.
  const SECURITY_INFORMATION what = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  ::GetFileSecurityW(path.c_str(), what, nullptr, 0, &size);
  std::vector<unsigned char> descriptor(size);
  if (size == 0 || !::GetFileSecurityW(path.c_str(), what, descriptor.data(), size, &size)) return false;
  // The access check wants an impersonation token: our own, duplicated.
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &raw)) return false;
  const Handle process(raw);
  // raw can be reused: process already owns the first handle.
  if (!::DuplicateToken(process.get(), SecurityImpersonation, &raw)) return false;
  const Handle token(raw);
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  // AccessCheck takes no generic rights: GENERIC_READ, for one, must first become
  // FILE_GENERIC_READ.
  DWORD wanted = rights;
  ::MapGenericMask(&wanted, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesSize = sizeof privileges;
  DWORD granted = 0;
  BOOL allowed = FALSE;
  // The return value tells whether the check ran, allowed what it decided.
  if (!::AccessCheck(descriptor.data(), token.get(), wanted, &mapping, &privileges, &privilegesSize, &granted,
                     &allowed))
    return false;
  return allowed != FALSE;
}

std::string WhyNotPrivate(const std::wstring& folder) {
  PSID owner = nullptr;
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR raw = nullptr;
  const DWORD rc =
      ::GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &acl, nullptr, &raw);
  if (rc != ERROR_SUCCESS) return "cannot examine it: " + SystemMessage(rc);
  const SecurityDescriptor descriptor(raw);
  if (owner && !IsTrusted(owner)) return "belongs to another user";
  if (!acl) return "may be written by other users";  // no access list: everyone may do everything
  // Deny entries are passed over, so a write right granted to others counts even if an earlier
  // entry denies it. A list with no entries grants nothing and leaves the folder private.
  for (DWORD i = 0; i < acl->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    if (!::GetAce(acl, i, reinterpret_cast<void**>(&header))) continue;
    // Entries that only pass on to new entries do not open the folder itself.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    const auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
    // The SID has a variable length and starts in place at SidStart.
    PSID sid = const_cast<DWORD*>(&ace->SidStart);
    if ((ace->Mask & kWriteRights) != 0 && !IsTrusted(sid)) return "may be written by other users";
  }
  return {};
}

}  // namespace ordwell::platform::win32
