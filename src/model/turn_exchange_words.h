#pragma once

// The words with which the turn-exchange server answers, and which the game reads; the game's own server and the
// game share them.
namespace TurnExchangeWords {
inline constexpr char kNoRecords[] = "No records";
inline constexpr char kInvalidInput[] = "Invalid input";
inline constexpr char kAlreadyRegistered[] = "Already registered.";
inline constexpr char kMissingInformation[] = "Missing information.";
inline constexpr char kInvalidEmail[] = "Invalid email";
inline constexpr char kInvalidUsername[] = "Invalid username";
inline constexpr char kPasswordChanged[] = "Password changed!";
inline constexpr char kNoOpenLobbies[] = "No open lobbies";
inline constexpr char kOk[] = "OK";
// The winner word of a game that the computer won.
inline constexpr char kComputerWinner[] = "AI";
// A continue that found the caller's last turn stored but never reported: the server hands it on instead.
inline constexpr char kTurnHandedOn[] = "Turn handed on";
} // namespace TurnExchangeWords
