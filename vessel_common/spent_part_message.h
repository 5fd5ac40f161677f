// The message by which a creator tells a new spent part which mesh to show: clbkGeneric with this
// id, parameter 0 and the zero-terminated mesh name as context. The part copies the name during
// the call.
#pragma once

inline constexpr int kSpentPartMeshMessage = 12567;
