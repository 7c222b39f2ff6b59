#pragma once

// What callers ask of the operating system.
namespace karmo {

// The code of the Windows version, kept for callers that branch on it. There is no Windows here,
// so it answers the code of Windows 7, with which every caller takes its current branch.
int GetWindowsVersionCode();

}  // namespace karmo
