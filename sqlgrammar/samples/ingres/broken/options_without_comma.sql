-- stops at 3:30 KEY
create index patx2 on patient (surname, forename)
       with structure = isam key = (surname)
\p\g
