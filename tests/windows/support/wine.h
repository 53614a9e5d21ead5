#pragma once

// Whether the tests run under Wine rather than on Windows itself. A test that fails only
// under Wine skips there with its reason, never on Windows.
bool Unter_Wine();
