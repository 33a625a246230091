// The door to identification: the methods menu, which normalises the
// curve, asks for the method and its parameters (ident/parameter_dialogs),
// runs it and opens the comparison window on its model.
#pragma once

void methodsMenu(int kind);
