#pragma once

namespace zentrik {

class DeviceSelection;
class LockFuseChoices;
class ProgrammerLink;
class Reporter;
class Views;
struct ProgramState;

// What every device operation works with: the program's state and images,
// the writer, and the ways to tell the user.
struct OperationContext
{
    ProgramState &state;
    ProgrammerLink &link;
    Reporter &reporter;
    Views &views;
    LockFuseChoices &choices;
    const DeviceSelection &selection;
};

}
