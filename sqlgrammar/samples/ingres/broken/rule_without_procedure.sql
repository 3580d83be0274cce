-- stops at 3:3 ';'
create rule admission_ins after insert into admission
\p\g
