/*
 * Computes an attached child's orientation and position on its parent, and the velocity it leaves
 * with when released. A body's R maps its axes to global axes, r_N and v_N are global, and omega_B
 * is in body axes. AttachmentRotation supplies the matrix that PlaceChild applies.
 */
#include "physics/attachment_pose.h"

#include "physics/rotation.h"

namespace sim::physics {

MATRIX3 AttachmentRotation(const AttachmentFrame& at_parent, const AttachmentFrame& at_child) {
    // Negating the parent's dir makes the child's dir map onto the reversed parent dir, while rot
    // maps onto rot. The transpose inverts the orthonormal child basis.
    const VECTOR3 approach = -at_parent.dir;
    const MATRIX3 parent_basis =
        FromColumns(approach, at_parent.rot, crossp(approach, at_parent.rot));
    const MATRIX3 child_basis =
        FromColumns(at_child.dir, at_child.rot, crossp(at_child.dir, at_child.rot));
    return mul(parent_basis, Transpose(child_basis));
}

void PlaceChild(const RigidBody& parent, const AttachmentFrame& at_parent,
                const AttachmentFrame& at_child, const MATRIX3& child_to_parent, RigidBody& child) {
    child.R = mul(parent.R, child_to_parent);
    // The child's point, rotated into parent axes, is moved so that it lands on the parent's
    // point.
    child.r_N = parent.r_N + mul(parent.R, at_parent.pos - mul(child_to_parent, at_child.pos));
    child.v_N = parent.v_N;
    // The child turns with the parent; tmul applies the transpose, which re-expresses the parent's
    // rates in child axes.
    child.omega_B = tmul(child_to_parent, parent.omega_B);
    child.landed = false;
    child.rest_in_contact = 0.0;
}

VECTOR3 ReleaseVelocity(const RigidBody& parent, const RigidBody& child,
                        const AttachmentFrame& at_parent, double speed) {
    const VECTOR3 offset_B = tmul(parent.R, child.r_N - parent.r_N);
    // This adds the velocity that the parent's rotation gives at the child's offset, expressed in
    // global axes.
    const VECTOR3 turning = mul(parent.R, crossp(offset_B, parent.omega_B));
    return child.v_N + turning + mul(parent.R, at_parent.dir) * speed;
}

}  // namespace sim::physics
