// Stand-ins until undo records and tools are built.
#include "tweakmanager/commands.h"

namespace tweakmanager {

void WireUndoCommands(Tmainform&) {}

void ApplyClick() { ApplyRegistryPlugin(); }
void LoadUndoHistory() {}
void WriteFirstUndo() {}
void LoadTools() {}

}  // namespace tweakmanager
