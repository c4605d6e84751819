#pragma once

// An attachment and a weapon each come untyped, as AAttachmentController<> and AWeaponController<>, and bound to their
// kind of config, as AAttachmentController<TConfig> and AWeaponController<TConfig>. Headers that only point at one
// include this rather than the whole class.

namespace Entities {

template <class TConfig = void>
class AAttachmentController;
template <class TConfig = void>
class AWeaponController;

}  // namespace Entities
