// The states of the creation scene: composing a train, the stored-train list, the list
// with its up/down/delete buttons, and the stage dialog over the list.
#pragma once

namespace Velorin::Kivuto {

enum class CREATION_STATE { INIT = 0, CREATE_TRAIN = 1, SELECT_TRAINS = 2, EDIT_TRAINS = 3, SELECT_STAGE = 4 };

}  // namespace Velorin::Kivuto
