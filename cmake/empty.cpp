// Placeholder so that an empty module still forms a library.
namespace qm { int emptyModuleMarker = 0; }
