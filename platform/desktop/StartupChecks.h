// What the program checks before a run starts, so that a bad path or a data
// folder that cannot be used costs one clear line and exit status 2 at once,
// not a whole run that fails at its end.
#pragma once

#include <string>

/// Reads the --script file: only a regular file, no larger than a script can
/// sensibly be. False with the reason in `error`.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

/// Whether a file can be written at `path` (a screenshot, a state dump). It is
/// tried by opening the file for writing; a file made for the test is removed
/// again. False with the reason in `error`.
bool checkWritable(const std::string& path, const char* option, std::string& error);

/// Reads the saved progress of the data folder and takes the folder for this
/// run. False, with the reason in `error`, when another running game has it,
/// or when the folder was given with --data-dir and cannot hold progress. A
/// default folder that cannot be used lets the game play without saving.
bool claimDataFolder(bool givenOnCommandLine, std::string& error);
