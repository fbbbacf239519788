#pragma once

// The game's log as the tests read it back: its events' types and messages,
// the messages unescaped.

#include <cstddef>
#include <string>
#include <vector>

struct loggedEvent
{
    std::string type;
    std::string message;
};

// The events of a log's text, in order.
std::vector<loggedEvent> parseLog(const std::string& logText);
// The events the game's log holds so far (flushed first).
std::vector<loggedEvent> readLog();
size_t logSize();

// The messages of the events of one type ("Debug", "Warning", "Error"), or
// of every type when type is empty, in order.
std::vector<std::string> logMessages(const std::string& logText, const std::string& type = "");
std::vector<std::string> currentLog(const std::string& type = "");
// Those of one type in the game's log after its first `skip` events.
std::vector<std::string> messagesOfType(const std::string& type, size_t skip = 0);

// Events of a type logged so far, only those with the given message when
// one is given.
int countLogged(const char* type, const char* message = nullptr);
int countLogged(const char* type, const std::string& message);
