// The name that begins every message the program writes on standard error,
// as the messages of Unix tools begin with theirs: "caelumbrinetta: ...".
#pragma once

namespace cx {

inline constexpr const char* kProgramName = "caelumbrinetta";

}  // namespace cx
