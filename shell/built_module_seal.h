// The seal of the VELKANT.OVR this program was built with, recorded by the
// build once the module is linked and sealed (tools/seal_module.cpp). Only
// a module that ends with exactly this seal is loaded.
#pragma once
#include <string_view>

std::string_view builtModuleSeal();
