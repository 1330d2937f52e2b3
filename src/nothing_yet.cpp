// An object library needs one source until its folder has its own.
