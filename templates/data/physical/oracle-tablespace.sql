CREATE TABLESPACE %DpoName
       %PhysProp(DATAFILE)
       %PhysPropGroup(STORAGE,"DEFAULT")       %PhysProp(OFFLINE)
;
