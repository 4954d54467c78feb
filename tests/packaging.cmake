# Tests of the installed files and the Debian package.
