// The adapter library itself holds nothing but keldan_core, linked whole; this unit gives the
// library target a source of its own.
