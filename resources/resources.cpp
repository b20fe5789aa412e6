// The resources of this library are compiled in by qt_add_resources; this unit gives the library a body.
namespace mrt_resources_anchor {
int anchor = 0;
}
