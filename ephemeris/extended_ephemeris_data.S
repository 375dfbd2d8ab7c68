/* The extended ephemeris (ephemeris/extended_ephemeris.bin, written by
   tools/fit_ephemeris) built into the program as it is. It lands in the
   read-only data of the executable, which the system maps from the file and
   reads page by page as dates need them: memory grows only with the years
   used, and start-up reads nothing. */
        .section .rodata
        .balign 64
        .globl cx_extended_ephemeris_begin
        .globl cx_extended_ephemeris_end
cx_extended_ephemeris_begin:
        .incbin CX_EXTENDED_EPHEMERIS_FILE
cx_extended_ephemeris_end:
        .byte 0
        .section .note.GNU-stack,"",@progbits
